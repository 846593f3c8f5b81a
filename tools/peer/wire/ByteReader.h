#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/peer/wire/Hex.h"

namespace peer {

// Little-endian reader over a payload; every read is bounds-checked and reading past the end
// yields zeros and clears ok(), so a short client packet is reported, never read out of bounds.
class ByteReader {
 public:
  explicit ByteReader(const Bytes& bytes, std::size_t start = 0) : bytes_(bytes), pos_(start) {}

  std::int32_t long32();
  std::uint32_t word32();
  // The text before the first zero byte of a fixed field, as UTF-8.
  std::string text(int width);
  Bytes raw(std::size_t count);

  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
  bool ok() const { return ok_; }

 private:
  const Bytes& bytes_;
  std::size_t pos_;
  bool ok_ = true;
};

}  // namespace peer
