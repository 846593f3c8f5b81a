/*
 * Passes a picture through a chain of filters, each working on the previous result; left margins
 * of 4 and 3 leave originX at -7.
 */
#include "platform/display/BitmapFilter.h"

namespace platform {

PixelBuffer applyFilters(const FilterList& filters, PixelBuffer image, int& originX, int& originY) {
  originX = originY = 0;
  for (const auto& filter : filters) {
    if (!filter) continue;
    const FilterMargins m = filter->margins();
    image = filter->apply(image);
    originX -= m.left;
    originY -= m.top;
  }
  return image;
}

}  // namespace platform
