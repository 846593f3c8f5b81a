#pragma once

#include <memory>

namespace platform {
class BitmapData;
class DisplayObject;
}  // namespace platform

namespace app {

// Pictures of what the screen shows, for the problem report.
struct ScreenShot {
  // A new w × h picture of the rectangle (x, y, w, h) of the source's own space, drawn at full size (the
  // source's own place and scale do not count; what is hidden inside it stays hidden). Empty on failure.
  static std::shared_ptr<platform::BitmapData> screeShot(platform::DisplayObject& source, int x, int y, int w, int h);
};

}  // namespace app
