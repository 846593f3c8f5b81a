/*
 * Recolours every pixel through a 4 × 5 matrix, on a copy or in place.
 */
#include "platform/display/ColorMatrixFilter.h"

#include <algorithm>
#include <cmath>

namespace platform {

PixelBuffer ColorMatrixFilter::apply(const PixelBuffer& in) const {
  PixelBuffer out = in;
  applyInPlace(out);
  return out;
}

void ColorMatrixFilter::applyInPlace(PixelBuffer& image) const {
  const Matrix& m = matrix_;
  for (std::size_t p = 0; p + 3 < image.pixels.size(); p += 4) {
    std::uint8_t* px = image.pixels.data() + p;
    // All four channels are read before one is written, since each row mixes the original values.
    const float in[4] = {float(px[0]), float(px[1]), float(px[2]), float(px[3])};
    for (int k = 0; k < 4; ++k) {
      // A red row of 0.5, 0, 0, 0, 10 turns a red of 200 into 110.
      const float* row = &m[static_cast<std::size_t>(k) * 5];
      const float v = in[0] * row[0] + in[1] * row[1] + in[2] * row[2] + in[3] * row[3] + row[4];
      px[k] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
  }
}

}  // namespace platform
