#include "platform/assets/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/assets/JpegCodec.h"

namespace platform {

namespace {

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::shared_ptr<BitmapData> fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return nullptr;
}

}  // namespace

bool PictureDecoder::pngSize(std::span<const std::uint8_t> bytes, int& width, int& height) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return false;
  if (!std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) return false;
  const std::uint32_t w = bigEndian32(bytes.data() + 16), h = bigEndian32(bytes.data() + 20);
  if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

std::shared_ptr<BitmapData> PictureDecoder::decode(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.empty()) return fail(error, "no bytes");
  if (JpegCodec::isJpeg(bytes)) {
    auto pixels = JpegCodec::decode(bytes);
    if (!pixels) return fail(error, "broken JPEG");
    return std::make_shared<BitmapData>(pixels->width, pixels->height, std::move(pixels->pixels));
  }
  int w = 0, h = 0;
  if (pngSize(bytes, w, h) && (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide))
    return fail(error, "PNG of " + std::to_string(w) + "x" + std::to_string(h) + " refused");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return fail(error, SDL_GetError());
  SDL_Surface* loaded = IMG_Load_RW(rw, /*freesrc*/ 1);
  if (!loaded) return fail(error, std::string("not a picture: ") + IMG_GetError());
  if (loaded->w > kMaxSide || loaded->h > kMaxSide) {
    SDL_FreeSurface(loaded);
    return fail(error, "picture too big");
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return fail(error, std::string("picture not converted: ") + SDL_GetError());
  auto out = BitmapData::fromSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace platform
