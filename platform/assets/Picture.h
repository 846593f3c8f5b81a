#pragma once

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

// A still drawing of a package: an image shared with every other object that shows it (never written to), drawn with
// its top-left at `offset`. Its bounds and hit area are the image rectangle. An unnamed drawing inside a symbol takes
// no pointer input itself (a hit goes to its container); a symbol made by name, or a named child, does.
class Picture : public DisplayObject {
 public:
  Picture(std::shared_ptr<BitmapData> image, Point offset, bool interactive);
  std::string kind() const override { return "picture"; }
  bool isInteractive() const override { return interactive_; }
  const std::shared_ptr<BitmapData>& image() const { return image_; }

 protected:
  Rect contentBounds() const override;
  bool hitContent(Point local) const override { return contentBounds().contains(local); }
  void renderContent(RenderContext& ctx) override;

 private:
  std::shared_ptr<BitmapData> image_;
  Point offset_;
  bool interactive_;
};

}  // namespace platform
