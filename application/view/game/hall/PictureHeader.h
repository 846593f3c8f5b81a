#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace application {

// The size a picture's header announces, read before any pixel is decoded: PNG (IHDR) and JPEG (the first
// frame header); nothing for other formats or a header that is cut short.
struct PictureHeader {
  int width = 0;
  int height = 0;

  static std::optional<PictureHeader> read(std::span<const std::uint8_t> bytes);
};

}  // namespace application
