#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// A payload and a read position. Every read is bounds-checked: reading past the end throws
// PacketParseError and leaves the position where it was.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  explicit ByteBuffer(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::size_t length() const { return bytes_.size(); }
  std::size_t position() const { return position_; }
  void setPosition(std::size_t position);
  std::size_t bytesAvailable() const { return bytes_.size() - position_; }

  std::uint8_t readU8();
  std::uint16_t readU16(bool littleEndian = true);
  std::uint32_t readU32(bool littleEndian = true);
  std::int32_t readI32(bool littleEndian = true) { return static_cast<std::int32_t>(readU32(littleEndian)); }
  // Moves past `count` bytes and returns where they start.
  const std::uint8_t* take(std::size_t count);
  std::vector<std::uint8_t> readBytes(std::size_t count);
  // A fixed text field of `width` bytes: the text before its first zero byte, decoded from GBK.
  std::string readText(std::size_t width);

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace app
