/*
 * Appends numbers, fixed-width text and raw bytes to one growing buffer, in call order.
 */
#include "tools/peer/wire/ByteWriter.h"

#include "tools/peer/wire/Gb2312.h"

namespace peer {

void ByteWriter::long32(std::int32_t value) { word32(static_cast<std::uint32_t>(value)); }

void ByteWriter::word32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The width counts GB2312 bytes, not characters. A text that fills it gets no closing zero byte.
void ByteWriter::text(std::string_view utf8, int width) {
  std::string gb = Gb2312::encode(utf8);
  for (int i = 0; i < width; ++i) {
    bytes_.push_back(i < static_cast<int>(gb.size()) ? static_cast<std::uint8_t>(gb[static_cast<std::size_t>(i)]) : 0);
  }
}

void ByteWriter::raw(const Bytes& bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

}  // namespace peer
