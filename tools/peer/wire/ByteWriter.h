#pragma once

#include <cstdint>
#include <string_view>

#include "tools/peer/wire/Hex.h"

namespace peer {

// Little-endian payload builder for the wire layouts.
class ByteWriter {
 public:
  void long32(std::int32_t value);
  void word32(std::uint32_t value);
  // GB2312 of the text, cut to exactly `width` bytes or filled with zero bytes.
  void text(std::string_view utf8, int width);
  void raw(const Bytes& bytes);

  const Bytes& bytes() const { return bytes_; }
  Bytes take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

}  // namespace peer
