/*
 * Redraws its whole test picture from the loop's clock at each successful frame() call and scales
 * it to the wanted size, so the same clock time gives the same picture.
 */
#include "platform/media/SyntheticCamera.h"

#include <utility>

#include "platform/core/Loop.h"
#include "platform/media/FrameScaler.h"

namespace platform {

SyntheticCamera::SyntheticCamera(Loop& loop, std::string startStatus)
    : Camera(loop), startStatus_(std::move(startStatus)), picture_(static_cast<std::size_t>(kWidth * kHeight * 3)) {}

void SyntheticCamera::start() {
  // A refused camera gives no pictures.
  running_ = startStatus_ != kMuted;
  reportLater(startStatus_);
}

bool SyntheticCamera::frame(int width, int height, PixelBuffer& out) {
  if (!running_ || width <= 0 || height <= 0) return false;
  const Millis t = loop().now();
  // Left edge of the bar: 500 ms into the cycle it is column 80. Near the end of the cycle the bar
  // is cut off at the right edge.
  const int bar = static_cast<int>((t % 2000) * kWidth / 2000);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      auto* p = &picture_[(static_cast<std::size_t>(y) * kWidth + x) * 3];
      const bool onBar = x >= bar && x < bar + 16;
      // Dividing by the last column lets the ramp reach 255 at column 319.
      p[0] = onBar ? 255 : static_cast<std::uint8_t>(x * 255 / (kWidth - 1));
      p[1] = onBar ? 255 : static_cast<std::uint8_t>(y * 255 / (kHeight - 1));
      p[2] = onBar ? 255 : 96;
    }
  }
  scaleFrame(picture_, kWidth, kHeight, 3, width, height, out);
  return true;
}

}  // namespace platform
