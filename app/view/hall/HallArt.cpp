/*
 * Builds a grey filter and empties containers, disposing each child after it is taken off.
 */
#include "app/view/hall/HallArt.h"

#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DisplayObjectContainer.h"

namespace app {

std::shared_ptr<platform::ColorMatrixFilter> HallArt::greyFilter() {
  // Each row adds half of red, green and blue, so (200, 100, 60) becomes 180 in all three; alpha
  // passes unchanged.
  return std::make_shared<platform::ColorMatrixFilter>(platform::ColorMatrixFilter::Matrix{
      0.5f, 0.5f, 0.5f, 0, 0,  //
      0.5f, 0.5f, 0.5f, 0, 0,  //
      0.5f, 0.5f, 0.5f, 0, 0,  //
      0, 0, 0, 1, 0});
}

void HallArt::clear(platform::DisplayObjectContainer& view) {
  while (view.numChildren() > 0) {
    auto child = view.removeChildAt(0);
    if (child) {
      child->dispose();
    }
  }
}

}  // namespace app
