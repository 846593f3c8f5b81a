/*
 * Reads typed fields out of a received payload, in order, from the buffer's current position.
 * Single values go straight to the buffer, while groups and text first pass their count through
 * one check against the bytes left. Counts often come from the payload itself, so that check turns
 * a bad one into a PacketParseError before memory is reserved for it.
 */
#include "app/control/socket/PacketReaders.h"

#include "app/model/wire/PacketParseError.h"
#include "app/model/wire/SendItem.h"

namespace app {
namespace {

std::size_t checkedCount(const ByteBuffer& bytes, int count, std::size_t width) {
  if (count < 0) {
    throw PacketParseError("negative count " + std::to_string(count));
  }
  const auto n = static_cast<std::size_t>(count);
  // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 10 bytes
  // left and width 4 the limit is 10 / 4 = 2, so a count of 2 passes and 3 throws.
  if (n > bytes.bytesAvailable() / width) {
    throw PacketParseError("group of " + std::to_string(n) + " fields past the payload");
  }
  return n;
}

int byteValue(std::uint8_t value) { return value == 0xFF ? -1 : value; }

// `count` fields of `width` bytes; checked against the payload before anything is allocated.
std::vector<int> readGroup(ByteBuffer& bytes, int count, std::size_t width, int (*read)(ByteBuffer&)) {
  const std::size_t n = checkedCount(bytes, count, width);
  std::vector<int> values;
  values.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    values.push_back(read(bytes));
  }
  return values;
}

}  // namespace

int PacketReaders::readDword(ByteBuffer& bytes) { return bytes.readI32(); }

std::vector<int> PacketReaders::readDwordGroup(ByteBuffer& bytes, int count) {
  return readGroup(bytes, count, 4, readDword);
}

std::string PacketReaders::readLenChar(ByteBuffer& bytes, int len) {
  return bytes.readText(checkedCount(bytes, len, 1));
}

std::uint32_t PacketReaders::readUnsignedInt(ByteBuffer& bytes) { return bytes.readU32(); }

int PacketReaders::readInt(ByteBuffer& bytes) { return bytes.readI32(); }

PacketReaders::AnalyzedValue PacketReaders::AnalysizeData(ByteBuffer& bytes, const std::string& tag, int len,
                                                          bool littleEndian) {
  if (tag == SendItem::BYTE) {
    return std::int64_t{byteValue(bytes.readU8())};
  }
  if (tag == SendItem::WORD) {
    const std::uint16_t value = bytes.readU16(littleEndian);
    return std::int64_t{value == 0xFFFF ? -1 : value};
  }
  if (tag == SendItem::DWORD) {
    const std::uint32_t value = bytes.readU32(littleEndian);
    // Each branch widens to 64 bits by itself: a plain -1 beside an unsigned 32-bit value would
    // become 4294967295. So 0xFFFFFFFE stays 4294967294 here, while "LONG" gives -2 for the same
    // bits.
    return value == 0xFFFFFFFFu ? std::int64_t{-1} : std::int64_t{value};
  }
  if (tag == SendItem::LONG || tag == "COLORREF") {
    return std::int64_t{bytes.readI32(littleEndian)};
  }
  if (tag == SendItem::TCHAR) {
    return readLenChar(bytes, len);
  }
  return std::monostate{};
}

int PacketReaders::readByte(ByteBuffer& bytes) { return byteValue(bytes.readU8()); }

int PacketReaders::readWord(ByteBuffer& bytes) { return bytes.readU16(); }

std::vector<int> PacketReaders::readByteGroup(ByteBuffer& bytes, int count) {
  return readGroup(bytes, count, 1, readByte);
}

std::vector<int> PacketReaders::readWordGroup(ByteBuffer& bytes, int count) {
  return readGroup(bytes, count, 2, readWord);
}

std::vector<bool> PacketReaders::readByteBooleanGroup(ByteBuffer& bytes, int count) {
  std::vector<bool> values;
  for (int value : readByteGroup(bytes, count)) {
    values.push_back(value != 0);
  }
  return values;
}

// The length goes through readByte and its -1 rule, so a length byte of 255 is refused as a
// negative count; the longest text is 254 bytes.
std::string PacketReaders::readChar(ByteBuffer& bytes) { return readLenChar(bytes, readByte(bytes)); }

std::string PacketReaders::readPasChar(ByteBuffer& bytes, int len) {
  const int length = readByte(bytes);
  std::string text = readLenChar(bytes, length);
  // With `len` 10 and a length byte of 4, the 4 text bytes are read and 6 more skipped. A length
  // of `len` or more skips nothing.
  if (len > length) {
    bytes.take(checkedCount(bytes, len - length, 1));
  }
  return text;
}

std::string PacketReaders::readLongChar(ByteBuffer& bytes) { return readLenChar(bytes, readWord(bytes)); }

}  // namespace app
