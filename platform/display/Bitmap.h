#pragma once

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

// Shows a picture at its natural size from the local origin. Like a shape, a hit on it goes to its container
// (over the whole rectangle, transparent pixels included).
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
  std::string kind() const override { return "bitmap"; }
  bool isInteractive() const override { return false; }

  const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
  void setBitmapData(std::shared_ptr<BitmapData> data);
  // Call after writing into the shown picture's pixels, so the screen shows the new ones.
  void pixelsChanged() { markChanged(); }
  // Frees the picture's pixels and shows nothing.
  void freePixels();
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool v);

 protected:
  Rect contentBounds() const override;
  bool hitContent(Point local) const override { return contentBounds().contains(local); }
  void renderContent(RenderContext& ctx) override;

 private:
  std::shared_ptr<BitmapData> data_;
  bool smoothing_;
};

}  // namespace platform
