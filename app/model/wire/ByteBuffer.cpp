/*
 * Reads numbers, raw bytes and text from a payload, front to back. The readers all go through
 * take, which checks the bounds before it moves the position.
 */
#include "app/model/wire/ByteBuffer.h"

#include "app/model/wire/PacketParseError.h"
#include "platform/codec/ByteOrder.h"
#include "platform/codec/Gb2312.h"

namespace app {

void ByteBuffer::setPosition(std::size_t position) {
  // A position equal to the size is allowed and means the end; anything larger would make the
  // unsigned subtraction in bytesAvailable wrap.
  if (position > bytes_.size()) {
    throw PacketParseError("position " + std::to_string(position) + " past the payload of " +
                           std::to_string(bytes_.size()) + " bytes");
  }
  position_ = position;
}

const std::uint8_t* ByteBuffer::take(std::size_t count) {
  // Comparing with the remaining bytes avoids a sum that could overflow. At position 8 of 10,
  // take(2) succeeds and take(3) throws.
  if (count > bytesAvailable()) {
    throw PacketParseError("read of " + std::to_string(count) + " bytes at " + std::to_string(position_) +
                           " past the payload of " + std::to_string(bytes_.size()) + " bytes");
  }
  const std::uint8_t* start = bytes_.data() + position_;
  position_ += count;
  return start;
}

std::uint8_t ByteBuffer::readU8() { return *take(1); }

std::uint16_t ByteBuffer::readU16(bool littleEndian) {
  const std::uint8_t* p = take(2);
  return littleEndian ? platform::loadLittleEndian16(p) : platform::loadBigEndian16(p);
}

std::uint32_t ByteBuffer::readU32(bool littleEndian) {
  const std::uint8_t* p = take(4);
  return littleEndian ? platform::loadLittleEndian32(p) : platform::loadBigEndian32(p);
}

std::vector<std::uint8_t> ByteBuffer::readBytes(std::size_t count) {
  const std::uint8_t* start = take(count);
  return {start, start + count};
}

std::string ByteBuffer::readText(std::size_t width) {
  // Consumes the full width even when the text ends earlier, so the next field starts in the right
  // place.
  const std::uint8_t* start = take(width);
  return platform::decodeGbk(start, width);
}

}  // namespace app
