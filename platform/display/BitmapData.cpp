/*
 * Keeps a picture's RGBA bytes and turns them into a renderer texture when it is drawn. The bytes
 * are the source: a write is followed by a step of version_, and both the cached textures and the
 * opaque flag compare that number to learn that they are stale. Drawing goes from draw() to
 * texture(), which converts and uploads only when the cache has nothing for this renderer at this
 * version, then passes the cache along with the texture.
 */
#include "platform/display/BitmapData.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/display/RenderContext.h"

namespace platform {

BitmapData::BitmapData(int width, int height, std::uint32_t argb)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
  // The cast makes the whole product a size_t: 40000 × 40000 × 4 would not fit in an int.
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    // The argument is packed as 0xAARRGGBB but stored as R, G, B, A: 0x80FF4020 becomes the bytes
    // FF, 40, 20, 80.
    pixels_[i] = (argb >> 16) & 0xFF;
    pixels_[i + 1] = (argb >> 8) & 0xFF;
    pixels_[i + 2] = argb & 0xFF;
    pixels_[i + 3] = (argb >> 24) & 0xFF;
  }
}

// A buffer longer than width × height × 4 is cut to that size, so the size of pixels_ always
// follows from the two dimensions.
BitmapData::BitmapData(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(rgba)) {
  // A short buffer would be read past its end by every consumer; pad it with transparent pixels.
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

std::uint32_t BitmapData::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

void BitmapData::setPixel(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = (argb >> 16) & 0xFF;
  p[1] = (argb >> 8) & 0xFF;
  p[2] = argb & 0xFF;
  p[3] = (argb >> 24) & 0xFF;
  // Only the version moves here. The texture is rebuilt at the next draw, so a run of setPixel()
  // calls costs one upload.
  changed();
}

std::shared_ptr<BitmapData> BitmapData::crop(int x, int y, int w, int h) const {
  // The edges are clamped, not the size, so a part hanging outside is lost: in a picture 10 wide,
  // x = -3 and w = 5 give l = 0 and r = 2.
  int l = std::clamp(x, 0, width_), t = std::clamp(y, 0, height_);
  int r = std::clamp(x + std::max(0, w), 0, width_), b = std::clamp(y + std::max(0, h), 0, height_);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(r - l) * (b - t) * 4);
  for (int row = t; row < b; ++row) {
    std::copy_n(&pixels_[(static_cast<std::size_t>(row) * width_ + l) * 4], (r - l) * 4,
                &out[static_cast<std::size_t>(row - t) * (r - l) * 4]);
  }
  return std::make_shared<BitmapData>(r - l, b - t, std::move(out));
}

void BitmapData::dispose() {
  width_ = height_ = 0;
  // Swapping with an empty vector gives the memory back; clear() would keep it as capacity.
  std::vector<std::uint8_t>().swap(pixels_);
  // Dropped here because texture() returns early for an empty picture and would never get to
  // replace them.
  texture_.reset();
  changed();
}

bool BitmapData::savePng(const std::string& path) const {
  if (empty()) {
    diag("PNG not written, the picture is empty: " + path);
    return false;
  }
  // The surface borrows pixels_ instead of copying it, so it is freed before returning and the
  // bytes must stay put until then.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()), width_, height_, 32,
                                                      width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    diag(std::string("PNG not written: ") + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) diag("PNG not written to " + path + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

std::shared_ptr<BitmapData> BitmapData::fromSurface(SDL_Surface* surface) {
  if (!surface) return std::make_shared<BitmapData>(0, 0);
  auto out = std::make_shared<BitmapData>(surface->w, surface->h);
  // Source rows step by the surface's pitch, which may include padding; the result is packed. On
  // failure the caller still gets a picture of the surface's size, never null.
  if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                        SDL_PIXELFORMAT_RGBA32, out->pixels_.data(), surface->w * 4) != 0)
    diag(std::string("picture conversion failed: ") + SDL_GetError());
  return out;
}

SDL_Texture* BitmapData::texture(RenderContext& ctx) {
  if (empty()) return nullptr;
  return texture_.get(ctx, version_, [&]() -> SDL_Texture* {
    // In the screen's own pixel layout: copies onto it then take SDL's fast paths.
    SDL_Texture* t = SDL_CreateTexture(ctx.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
    // The cache stores a null result under this version too, so a failed creation is not tried
    // again at every draw.
    if (!t) {
      diag(std::string("texture not made: ") + SDL_GetError());
      return nullptr;
    }
    std::vector<std::uint8_t> argb(pixels_.size());
    SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, pixels_.data(), width_ * 4, SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), width_ * 4);
    SDL_UpdateTexture(t, nullptr, argb.data(), width_ * 4);
    return t;
  });
}

bool BitmapData::opaque() const {
  // version_ starts at 1 and opaqueVersion_ at 0, so the first call scans. A picture without
  // pixels counts as opaque.
  if (opaqueVersion_ != version_) {
    opaqueVersion_ = version_;
    opaque_ = true;
    for (std::size_t i = 3; i < pixels_.size(); i += 4)
      if (pixels_[i] != 255) {
        opaque_ = false;
        break;
      }
  }
  return opaque_;
}

void BitmapData::draw(RenderContext& ctx, const Rect& localDest) {
  ctx.drawTexture(texture(ctx), localDest, &texture_, opaque());
}

}  // namespace platform
