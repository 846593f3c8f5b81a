/*
 * Draws a shared image at a fixed offset, using one rectangle for both bounds and drawing.
 */
#include "platform/assets/Picture.h"

#include "platform/display/RenderContext.h"

namespace platform {

Picture::Picture(std::shared_ptr<BitmapData> image, Point offset, bool interactive)
    : image_(std::move(image)), offset_(offset), interactive_(interactive) {}

// In local coordinates: a 20x10 image at offset (-10, -5) spans x -10 to 10 and y -5 to 5.
Rect Picture::contentBounds() const {
  if (!image_ || image_->empty()) return {};
  return {offset_.x, offset_.y, static_cast<double>(image_->width()), static_cast<double>(image_->height())};
}

void Picture::renderContent(RenderContext& ctx) {
  if (!image_ || image_->empty()) return;
  image_->draw(ctx, contentBounds());
}

}  // namespace platform
