#include "platform/display/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool ColorTransform::isIdentity() const { return *this == ColorTransform{}; }

void ColorTransform::apply(PixelBuffer& image) const {
  const float mul[4] = {redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier};
  const float off[4] = {redOffset, greenOffset, blueOffset, alphaOffset};
  for (std::size_t p = 0; p + 3 < image.pixels.size(); p += 4) {
    std::uint8_t* px = image.pixels.data() + p;
    // Only what is drawn takes the colour: the empty space around a picture stays empty, as around a shape.
    if (px[3] == 0) {
      continue;
    }
    for (int k = 0; k < 4; ++k) {
      px[k] = static_cast<std::uint8_t>(std::clamp(std::lround(px[k] * mul[k] + off[k]), 0L, 255L));
    }
  }
}

}  // namespace platform
