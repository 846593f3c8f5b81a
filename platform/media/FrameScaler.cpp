/*
 * Resamples a packed picture to the requested size by mapping each output pixel back to a
 * fractional source position and blending the four pixels around it. The output is first filled
 * with opaque black and only then is the source checked, so a refused source still leaves a
 * complete picture. The blend writes only the three colour bytes and leaves the alpha of that
 * first fill in place.
 */
#include "platform/media/FrameScaler.h"

#include <algorithm>
#include <cstddef>

namespace platform {

void scaleFrame(std::span<const std::uint8_t> source, int sourceWidth, int sourceHeight, int bytesPerPixel, int width,
                int height, PixelBuffer& out) {
  out.width = std::max(width, 0);
  out.height = std::max(height, 0);
  const auto outPixels = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
  out.pixels.assign(outPixels * 4, 0);
  for (std::size_t i = 0; i < outPixels; ++i) out.pixels[i * 4 + 3] = 255;
  // Negative sizes count as zero so that they do not wrap to huge values in the cast. A 320 x 240
  // RGB source needs 230400 bytes.
  const auto needed = static_cast<std::size_t>(std::max(sourceWidth, 0)) *
                      static_cast<std::size_t>(std::max(sourceHeight, 0)) * static_cast<std::size_t>(bytesPerPixel);
  if (sourceWidth <= 0 || sourceHeight <= 0 || (bytesPerPixel != 3 && bytesPerPixel != 4) || source.size() < needed ||
      out.width <= 0 || out.height <= 0) {
    return;
  }
  auto at = [&](int x, int y, int c) -> float {
    return source[(static_cast<std::size_t>(y) * static_cast<std::size_t>(sourceWidth) + static_cast<std::size_t>(x)) *
                      static_cast<std::size_t>(bytesPerPixel) +
                  static_cast<std::size_t>(c)];
  };
  // Source pixels per output pixel. Scaling 320 columns to 160 gives 2, so output column 0 samples
  // at 0.5 * 2 - 0.5 = 0.5, halfway between source columns 0 and 1.
  const float sx = static_cast<float>(sourceWidth) / static_cast<float>(out.width);
  const float sy = static_cast<float>(sourceHeight) / static_cast<float>(out.height);
  for (int y = 0; y < out.height; ++y) {
    // Sample at pixel centres so a same-size scale copies the frame exactly.
    float fy = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(sourceHeight - 1));
    int y0 = static_cast<int>(fy);
    // The last row has no next one: it is blended with itself instead of reading past the source.
    int y1 = std::min(y0 + 1, sourceHeight - 1);
    float wy = fy - static_cast<float>(y0);
    for (int x = 0; x < out.width; ++x) {
      float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(sourceWidth - 1));
      int x0 = static_cast<int>(fx);
      int x1 = std::min(x0 + 1, sourceWidth - 1);
      float wx = fx - static_cast<float>(x0);
      auto* dst = &out.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                               static_cast<std::size_t>(x)) *
                              4];
      for (int c = 0; c < 3; ++c) {
        float top = at(x0, y0, c) * (1 - wx) + at(x1, y0, c) * wx;
        float bottom = at(x0, y1, c) * (1 - wx) + at(x1, y1, c) * wx;
        // The cast truncates, so adding 0.5 rounds to the nearest value.
        dst[c] = static_cast<std::uint8_t>(std::clamp(top * (1 - wy) + bottom * wy + 0.5f, 0.0f, 255.0f));
      }
    }
  }
}

}  // namespace platform
