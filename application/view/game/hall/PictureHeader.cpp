#include "application/view/game/hall/PictureHeader.h"

#include "platform/assets/PictureDecoder.h"

namespace application {
namespace {

int bigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) { return (bytes[at] << 8) | bytes[at + 1]; }

// A start-of-frame marker: C0 to CF but for C4 (Huffman tables), C8 (reserved) and CC (arithmetic tables).
bool isFrameMarker(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureHeader> jpegHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
    return std::nullopt;
  }
  std::size_t at = 2;
  while (at + 1 < bytes.size()) {
    if (bytes[at] != 0xFF) {
      return std::nullopt;
    }
    // Fill bytes before a marker.
    while (at + 1 < bytes.size() && bytes[at + 1] == 0xFF) ++at;
    if (at + 1 >= bytes.size()) {
      return std::nullopt;
    }
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    // The image data or its end before any frame header.
    if (marker == 0xD9 || marker == 0xDA || at + 4 > bytes.size()) {
      return std::nullopt;
    }
    const int length = bigEndian16(bytes, at + 2);
    if (length < 2) {
      return std::nullopt;
    }
    if (isFrameMarker(marker)) {
      // Length, precision, height, width.
      if (length < 7 || at + 9 > bytes.size()) {
        return std::nullopt;
      }
      return PictureHeader{bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5)};
    }
    at += 2 + static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> PictureHeader::read(std::span<const std::uint8_t> bytes) {
  PictureHeader header;
  if (platform::PictureDecoder::pngSize(bytes, header.width, header.height)) {
    return header;
  }
  return jpegHeader(bytes);
}

}  // namespace application
