#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/CachedTexture.h"
#include "platform/display/Geometry.h"

struct SDL_Texture;
struct SDL_Surface;

namespace platform {

class RenderContext;

// A picture in memory: width × height pixels, 4 bytes each in R, G, B, A order (straight alpha).
class BitmapData {
 public:
  BitmapData(int width, int height, std::uint32_t argb = 0);
  BitmapData(int width, int height, std::vector<std::uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Write access; call changed() after writing so textures are rebuilt.
  std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
  void changed() { ++version_; }
  std::uint64_t version() const { return version_; }

  // 0xAARRGGBB; 0 outside the picture.
  std::uint32_t pixel(int x, int y) const;
  void setPixel(int x, int y, std::uint32_t argb);
  // A copy of a rectangle of this picture (clipped to it).
  std::shared_ptr<BitmapData> crop(int x, int y, int w, int h) const;
  // Frees the pixels; the picture becomes 0 × 0.
  void dispose();

  // Writes a PNG file; false (with a diagnostic line) when it cannot.
  bool savePng(const std::string& path) const;
  // From a 32-bit SDL surface of any layout.
  static std::shared_ptr<BitmapData> fromSurface(SDL_Surface* surface);

  SDL_Texture* texture(RenderContext& ctx);
  // Every pixel fully opaque (worked out once per version).
  bool opaque() const;
  // Draws the picture into a rectangle of ctx's current local space.
  void draw(RenderContext& ctx, const Rect& localDest);

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
  mutable std::uint64_t opaqueVersion_ = 0;
  mutable bool opaque_ = false;
  CachedTexture texture_;
};

}  // namespace platform
