#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/display/BitmapData.h"

namespace platform {

// Turns the bytes of a picture file into pixels: JPEG through TurboJPEG, PNG (and the other formats
// SDL_image reads) through SDL_image.
class PictureDecoder {
 public:
  static constexpr int kMaxSide = 16384;

  // Null, with the reason in `error`, when the bytes are not a picture we can read.
  static std::shared_ptr<BitmapData> decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  // The size a PNG's header announces, or nothing when the bytes are not a PNG.
  static bool pngSize(std::span<const std::uint8_t> bytes, int& width, int& height);
  // The size a JPEG's first frame header announces, read without the tables a decoder needs; nothing when
  // the bytes are not a JPEG or are cut short before that header.
  static bool jpegSize(std::span<const std::uint8_t> bytes, int& width, int& height);
};

}  // namespace platform
