/*
 * Copies a picture into a surface, scaled and shifted, with bilinear filtering on the CPU. It
 * first cuts the area down to the output pixels the picture covers, then works out for each column
 * and each row which two picture pixels to mix and how strongly, and finally mixes them pixel by
 * pixel. The result replaces what the output held, with no blending. Both surfaces are read as 4
 * bytes a pixel with the same channel order.
 */
#include "platform/display/ScaledCopy.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Two channels at a time: the pairs (R, B) and (A, G) sit 16 bits apart, and 255 * 256 fits in 16 bits.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, unsigned f) {
  // The weights add up to 256: 100 and 200 with f = 64 give (100 * 192 + 200 * 64) >> 8 = 125.
  const unsigned g = 256 - f;
  const std::uint32_t rb = (((a & 0xFF00FF) * g + (b & 0xFF00FF) * f) >> 8) & 0xFF00FF;
  // These channels were shifted down by 8 beforehand, so the product already sits in its final
  // place and needs only the mask.
  const std::uint32_t ag = (((a >> 8) & 0xFF00FF) * g + ((b >> 8) & 0xFF00FF) * f) & 0xFF00FF00;
  return rb | ag;
}

}  // namespace

void ScaledCopy::taps(std::vector<Tap>& out, int from, int count, double scale, double offset, int size) {
  out.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The picture point under the output pixel's centre.
    const double at = (from + i + 0.5 - offset) / scale - 0.5;
    const double base = std::floor(at);
    int first = static_cast<int>(base);
    unsigned f = static_cast<unsigned>(std::lround((at - base) * 256));
    // A fraction such as 0.999 rounds to 256, which is the next pixel with no share of its
    // neighbour.
    if (f >= 256) {
      ++first;
      f = 0;
    }
    // Beyond the border both taps fall on the edge pixel, which repeats it instead of reading
    // outside the picture.
    const int a = std::clamp(first, 0, size - 1), b = std::clamp(first + 1, 0, size - 1);
    out[static_cast<std::size_t>(i)] = {a, b, f};
  }
}

void ScaledCopy::copy(const SDL_Surface& picture, SDL_Surface& output, const Transform& toOutput, const Rect& area) {
  if (!toOutput.invertible() || picture.w <= 0 || picture.h <= 0) return;
  const Rect landed = toOutput.apply(Rect{0, 0, static_cast<double>(picture.w), static_cast<double>(picture.h)});
  const Rect r =
      area.intersected(landed).intersected({0, 0, static_cast<double>(output.w), static_cast<double>(output.h)});
  // Rounds outwards, so a partly covered edge pixel is written whole: 2.3 to 5.6 becomes 2 to 6.
  const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  const int x1 = static_cast<int>(std::ceil(r.right())), y1 = static_cast<int>(std::ceil(r.bottom()));
  if (x1 <= x0 || y1 <= y0) return;
  const int w = x1 - x0, h = y1 - y0;
  auto* dst = static_cast<std::uint8_t*>(output.pixels);
  const auto* src = static_cast<const std::uint8_t*>(picture.pixels);
  // Only whole-pixel shifts qualify, as a fractional one needs mixing even at scale 1.
  if (toOutput.scaleX == 1 && toOutput.scaleY == 1 && toOutput.tx == std::floor(toOutput.tx) &&
      toOutput.ty == std::floor(toOutput.ty)) {
    // One to one: rows as they are.
    const int sx = x0 - static_cast<int>(toOutput.tx), sy = y0 - static_cast<int>(toOutput.ty);
    for (int y = 0; y < h; ++y)
      std::memcpy(dst + static_cast<std::ptrdiff_t>(y0 + y) * output.pitch + x0 * 4,
                  src + static_cast<std::ptrdiff_t>(sy + y) * picture.pitch + sx * 4, static_cast<std::size_t>(w) * 4);
    return;
  }
  // Columns are the same for each row, so their taps are worked out once, before the loop.
  taps(columns_, x0, w, toOutput.scaleX, toOutput.tx, picture.w);
  taps(rows_, y0, h, toOutput.scaleY, toOutput.ty, picture.h);
  for (int y = 0; y < h; ++y) {
    const Tap& ty = rows_[static_cast<std::size_t>(y)];
    const auto* upper =
        reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(ty.first) * picture.pitch);
    const auto* lower =
        reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(ty.second) * picture.pitch);
    auto* line = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y0 + y) * output.pitch) + x0;
    for (int x = 0; x < w; ++x) {
      const Tap& tx = columns_[static_cast<std::size_t>(x)];
      const std::uint32_t top = mix(upper[tx.first], upper[tx.second], tx.mix);
      const std::uint32_t bottom = mix(lower[tx.first], lower[tx.second], tx.mix);
      line[x] = mix(top, bottom, ty.mix);
    }
  }
}

}  // namespace platform
