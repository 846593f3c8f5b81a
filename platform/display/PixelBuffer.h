#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// An image in memory: rows top to bottom, 4 bytes a pixel in the order R, G, B, A, colours not
// multiplied by alpha. Filters work on these.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  PixelBuffer() = default;
  PixelBuffer(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

  std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
  const std::uint8_t* at(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
  bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace platform
