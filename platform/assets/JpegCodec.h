#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/display/PixelBuffer.h"

namespace platform {

// JPEG through TurboJPEG: encoding webcam frames at a chosen quality and decoding received ones fast
// (fast DCT and upsampling: a little less exact, much quicker).
class JpegCodec {
 public:
  // Pictures with a side above this are refused before any pixel memory is taken.
  static constexpr int kMaxSide = 16384;

  static bool isJpeg(std::span<const std::uint8_t> bytes);
  // RGBA pixels (alpha ignored) at quality 1 to 100 (clamped). Empty when the picture is empty or encoding fails.
  static std::vector<std::uint8_t> encode(const PixelBuffer& picture, int quality);
  static std::vector<std::uint8_t> encode(int width, int height, std::span<const std::uint8_t> rgba, int quality);
  // Opaque RGBA pixels; nothing (with one diagnostic line) when the bytes are not a readable JPEG.
  static std::optional<PixelBuffer> decode(std::span<const std::uint8_t> bytes);
};

}  // namespace platform
