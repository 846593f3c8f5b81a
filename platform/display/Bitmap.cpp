/*
 * Shows shared pixel data at its own size from the origin, and marks itself changed only when the
 * data pointer or the smoothing setting changes.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/RenderContext.h"

namespace platform {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing) : data_(std::move(data)), smoothing_(smoothing) {}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
  if (data == data_) return;
  data_ = std::move(data);
  markChanged();
}

void Bitmap::freePixels() {
  if (!data_) return;
  data_->dispose();
  data_.reset();
  markChanged();
}

void Bitmap::setSmoothing(bool v) {
  if (v == smoothing_) return;
  smoothing_ = v;
  markChanged();
}

Rect Bitmap::contentBounds() const {
  if (!data_ || data_->empty()) return {};
  return {0, 0, static_cast<double>(data_->width()), static_cast<double>(data_->height())};
}

void Bitmap::renderContent(RenderContext& ctx) {
  if (!data_ || data_->empty()) return;
  bool was = ctx.smoothing;
  // Smoothing already on in the context stays on; the old value is put back afterwards so nodes
  // drawn later are not affected.
  ctx.smoothing = was || smoothing_;
  data_->draw(ctx, contentBounds());
  ctx.smoothing = was;
}

}  // namespace platform
