#include "app/view/common/ScreenShot.h"

#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"

namespace app {

std::shared_ptr<platform::BitmapData> ScreenShot::screeShot(platform::DisplayObject& source, int x, int y, int w,
                                                            int h) {
  platform::DrawOptions options;
  options.transform.tx = -x;
  options.transform.ty = -y;
  // Opaque, as the screen is: a JPEG has no transparency.
  options.background = 0xFF000000;
  return platform::drawToImage(source, w, h, options);
}

}  // namespace app
