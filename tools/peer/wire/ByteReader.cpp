/*
 * Reads numbers, text and raw bytes in sequence from a payload, moving one shared position. A read
 * that runs short clears ok_ for good and moves to the end.
 */
#include "tools/peer/wire/ByteReader.h"

#include "tools/peer/wire/Gb2312.h"

namespace peer {

std::uint32_t ByteReader::word32() {
  if (remaining() < 4) {
    ok_ = false;
    pos_ = bytes_.size();
    return 0;
  }
  std::uint32_t v = 0;
  // The lowest byte comes first: 11 27 00 00 gives 0x2711, which is 10001.
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_ + static_cast<std::size_t>(i)]) << (8 * i);
  pos_ += 4;
  return v;
}

std::int32_t ByteReader::long32() { return static_cast<std::int32_t>(word32()); }

std::string ByteReader::text(int width) {
  // The whole width is consumed even when the text ends earlier, which keeps the next field
  // aligned.
  Bytes field = raw(static_cast<std::size_t>(width));
  std::string gb;
  for (std::uint8_t b : field) {
    if (b == 0) break;
    gb.push_back(static_cast<char>(b));
  }
  return Gb2312::decode(gb);
}

Bytes ByteReader::raw(std::size_t count) {
  if (remaining() < count) {
    ok_ = false;
    // A short read returns the bytes left; the clamp covers a start position beyond the end.
    Bytes part(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ < bytes_.size() ? pos_ : bytes_.size()), bytes_.end());
    pos_ = bytes_.size();
    return part;
  }
  Bytes out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
            bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + count));
  pos_ += count;
  return out;
}

}  // namespace peer
