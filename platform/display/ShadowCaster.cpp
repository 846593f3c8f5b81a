/*
 * Paints a blurred, single-colour copy of a picture's alpha beneath the picture itself.
 * shadowMargins() works out how far the result grows on each side; castShadow() sizes its buffer
 * from that, sums the moved alpha by rows and then by columns, and composites the source on top
 * pixel by pixel. Both take their radius from blurRadius(), which keeps the moved picture inside
 * the buffer.
 */
#include "platform/display/ShadowCaster.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Gives the pixels reached on each side of the centre. Halving drops the remainder, so an even
// width grows to the next odd one: 4 and 5 both give radius 2, a window of 5. The clamp limits the
// radius to 127.
int blurRadius(float blur) {
  blur = finiteOr(blur, 0);
  const long width = std::lround(std::clamp(blur, 0.0f, 255.0f));
  return static_cast<int>(width / 2);
}

}  // namespace

// With radius 2 and dx 5, the left margin is max(0, -3) = 0 and the right one 7.
FilterMargins shadowMargins(const ShadowParams& p) {
  const int rx = blurRadius(p.blurX);
  const int ry = blurRadius(p.blurY);
  return {std::max(0, rx - p.dx), std::max(0, ry - p.dy), std::max(0, rx + p.dx), std::max(0, ry + p.dy)};
}

PixelBuffer castShadow(const PixelBuffer& in, const ShadowParams& p) {
  const FilterMargins m = shadowMargins(p);
  const int w = in.width + m.left + m.right;
  const int h = in.height + m.top + m.bottom;
  PixelBuffer out(w, h);
  if (in.empty()) return out;
  const int rx = blurRadius(p.blurX);
  const int ry = blurRadius(p.blurY);
  const auto index = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };

  // The shadow's source alpha, where the moved picture lands.
  std::vector<std::uint32_t> alpha(static_cast<std::size_t>(w) * h, 0);
  for (int y = 0; y < in.height; ++y) {
    for (int x = 0; x < in.width; ++x) alpha[index(x + m.left + p.dx, y + m.top + p.dy)] = in.at(x, y)[3];
  }
  // Separable box sums with running windows; outside the buffer counts as transparent.
  std::vector<std::uint32_t> rows(alpha.size(), 0);
  for (int y = 0; y < h; ++y) {
    std::uint32_t sum = 0;
    for (int x = 0; x <= std::min(rx, w - 1); ++x) sum += alpha[index(x, y)];
    for (int x = 0; x < w; ++x) {
      rows[index(x, y)] = sum;
      // Slide the window to x + 1: one addition and one subtraction per pixel, whatever the
      // radius.
      if (x + rx + 1 < w) sum += alpha[index(x + rx + 1, y)];
      if (x - rx >= 0) sum -= alpha[index(x - rx, y)];
    }
  }
  // The column pass reads only rows, so overwriting the source alpha loses nothing.
  std::vector<std::uint32_t>& box = alpha;  // reused for the column pass
  for (int x = 0; x < w; ++x) {
    std::uint32_t sum = 0;
    for (int y = 0; y <= std::min(ry, h - 1); ++y) sum += rows[index(x, y)];
    for (int y = 0; y < h; ++y) {
      box[index(x, y)] = sum;
      if (y + ry + 1 < h) sum += rows[index(x, y + ry + 1)];
      if (y - ry >= 0) sum -= rows[index(x, y - ry)];
    }
  }

  // Dividing by the window area turns the sum into a mean: at radius 1 by 1, nine opaque pixels
  // sum to 2295, and strength 1 brings that back to 255.
  const float scale =
      std::clamp(finiteOr(p.strength, 0), 0.0f, 255.0f) / static_cast<float>((2 * rx + 1) * (2 * ry + 1));
  const float opacity = std::clamp(finiteOr(p.alpha, 0), 0.0f, 1.0f);
  const float gc[3] = {static_cast<float>((p.color >> 16) & 0xFF), static_cast<float>((p.color >> 8) & 0xFF),
                       static_cast<float>(p.color & 0xFF)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float glow = std::round(std::min(255.0f, std::round(box[index(x, y)] * scale)) * opacity);
      const int sx = x - m.left;
      const int sy = y - m.top;
      const bool inside = sx >= 0 && sy >= 0 && sx < in.width && sy < in.height;
      const std::uint8_t* s = inside ? in.at(sx, sy) : nullptr;
      const float sa = s ? s[3] : 0.0f;
      std::uint8_t* o = out.at(x, y);
      // The picture over its shadow ("over" with straight alpha).
      const float under = glow * (255.0f - sa) / 255.0f;
      const float outA = sa + under;
      // Skipping empty pixels also avoids a division by zero below.
      if (outA <= 0) continue;
      for (int k = 0; k < 3; ++k) {
        const float sc = s ? s[k] : 0.0f;
        o[k] = static_cast<std::uint8_t>(std::clamp(std::lround((sc * sa + gc[k] * under) / outA), 0L, 255L));
      }
      o[3] = static_cast<std::uint8_t>(std::clamp(std::lround(outA), 0L, 255L));
    }
  }
  return out;
}

}  // namespace platform
