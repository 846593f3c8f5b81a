/*
 * Tries the PNG size reader and then the JPEG one on the same bytes, and returns the first size
 * found or nothing.
 */
#include "application/view/game/hall/PictureHeader.h"

#include "platform/assets/PictureDecoder.h"

namespace application {

std::optional<PictureHeader> PictureHeader::read(std::span<const std::uint8_t> bytes) {
  PictureHeader header;
  if (platform::PictureDecoder::pngSize(bytes, header.width, header.height) ||
      platform::PictureDecoder::jpegSize(bytes, header.width, header.height)) {
    return header;
  }
  return std::nullopt;
}

}  // namespace application
