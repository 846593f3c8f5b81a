/*
 * Turns encoded pictures into bitmaps and reads sizes from headers without decoding. Decoding
 * tries JPEG first and hands everything else to SDL_image, converting its surface to one RGBA
 * layout. A PNG's announced size is checked before its pixels are unpacked; other SDL_image
 * formats are measured once loaded. Failures return null through one helper that fills in the
 * reason if the caller asked for it.
 */
#include "platform/assets/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/assets/JpegCodec.h"

namespace platform {

namespace {

// Each byte is widened before shifting, since a top byte of 0x80 or more would not fit a signed
// int. Bytes 00 00 01 00 give 256.
std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::shared_ptr<BitmapData> fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return nullptr;
}

// The caller must have checked that at + 1 is inside the span. Bytes 01 2C give 300.
int bigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) { return (bytes[at] << 8) | bytes[at + 1]; }

// A start-of-frame marker: C0 to CF but for C4 (Huffman tables), C8 (reserved) and CC (arithmetic tables).
bool isFrameMarker(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

bool PictureDecoder::pngSize(std::span<const std::uint8_t> bytes, int& width, int& height) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes cover the signature (8), the chunk length (4), the chunk type (4), the width (4) and
  // the height (4).
  if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return false;
  if (!std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) return false;
  const std::uint32_t w = bigEndian32(bytes.data() + 16), h = bigEndian32(bytes.data() + 20);
  // Larger values would not fit the int results. Zero passes here and is refused by decode().
  if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool PictureDecoder::jpegSize(std::span<const std::uint8_t> bytes, int& width, int& height) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
    return false;
  }
  std::size_t at = 2;
  while (at + 1 < bytes.size()) {
    if (bytes[at] != 0xFF) {
      return false;
    }
    // Fill bytes before a marker.
    while (at + 1 < bytes.size() && bytes[at + 1] == 0xFF) ++at;
    if (at + 1 >= bytes.size()) {
      return false;
    }
    const std::uint8_t marker = bytes[at + 1];
    // These markers stand alone with no length field, so only their two bytes are skipped.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    // The image data or its end before any frame header.
    if (marker == 0xD9 || marker == 0xDA || at + 4 > bytes.size()) {
      return false;
    }
    const int length = bigEndian16(bytes, at + 2);
    if (length < 2) {
      return false;
    }
    if (isFrameMarker(marker)) {
      // Length, precision, height, width.
      if (length < 7 || at + 9 > bytes.size()) {
        return false;
      }
      // With the marker at offset 20, the height is at 25 and 26 and the width at 27 and 28.
      width = bigEndian16(bytes, at + 7);
      height = bigEndian16(bytes, at + 5);
      return true;
    }
    // Marker plus segment: from offset 2, a length of 16 leads to the next marker at 20.
    at += 2 + static_cast<std::size_t>(length);
  }
  return false;
}

std::shared_ptr<BitmapData> PictureDecoder::decode(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.empty()) return fail(error, "no bytes");
  if (JpegCodec::isJpeg(bytes)) {
    auto pixels = JpegCodec::decode(bytes);
    if (!pixels) return fail(error, "broken JPEG");
    return std::make_shared<BitmapData>(pixels->width, pixels->height, std::move(pixels->pixels));
  }
  int w = 0, h = 0;
  // When no PNG header is found the test is false and SDL_image gets to try the bytes. A side of
  // exactly 16384 is accepted.
  if (pngSize(bytes, w, h) && (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide))
    return fail(error, "PNG of " + std::to_string(w) + "x" + std::to_string(h) + " refused");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return fail(error, SDL_GetError());
  // With freesrc set, SDL_image closes the stream even when loading fails.
  SDL_Surface* loaded = IMG_Load_RW(rw, /*freesrc*/ 1);
  if (!loaded) return fail(error, std::string("not a picture: ") + IMG_GetError());
  if (loaded->w > kMaxSide || loaded->h > kMaxSide) {
    SDL_FreeSurface(loaded);
    return fail(error, "picture too big");
  }
  // RGBA32 means the bytes lie in R, G, B, A order on either endianness.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return fail(error, std::string("picture not converted: ") + SDL_GetError());
  auto out = BitmapData::fromSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace platform
