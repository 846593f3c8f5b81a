#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "app/model/wire/ByteBuffer.h"

namespace app {

// The typed field readers of both programs' message parsers. Each reads at the buffer's position and moves
// it on; reading past the payload throws PacketParseError and leaves the position where it was.
struct PacketReaders {
  using AnalyzedValue = std::variant<std::monostate, std::int64_t, std::string>;

  // Signed 32-bit little-endian ("LONG"): every number of the room and game payloads.
  static int readDword(ByteBuffer& bytes);
  static std::vector<int> readDwordGroup(ByteBuffer& bytes, int count);
  // A fixed GB2312 field of exactly `len` bytes: the text before its first zero byte.
  static std::string readLenChar(ByteBuffer& bytes, int len);
  static std::uint32_t readUnsignedInt(ByteBuffer& bytes);
  static int readInt(ByteBuffer& bytes);
  // By tag: "BYTE" (255 gives -1), "WORD" (65535 gives -1), "DWORD" (all bits set give -1), "LONG" and
  // "COLORREF" (signed), "TCHAR" (`len` bytes of text). Any other tag reads nothing and gives no value.
  static AnalyzedValue AnalysizeData(ByteBuffer& bytes, const std::string& tag, int len = 0, bool littleEndian = true);
  static int readByte(ByteBuffer& bytes);
  // 2 bytes unsigned, little-endian, without the -1 rule.
  static int readWord(ByteBuffer& bytes);
  static std::vector<int> readByteGroup(ByteBuffer& bytes, int count);
  static std::vector<int> readWordGroup(ByteBuffer& bytes, int count);
  static std::vector<bool> readByteBooleanGroup(ByteBuffer& bytes, int count);
  // A "BYTE" length, then that many bytes of text.
  static std::string readChar(ByteBuffer& bytes);
  static std::string readStr(ByteBuffer& bytes) { return readChar(bytes); }
  // A "BYTE" length n, n bytes of text, then the rest of a field of `len` bytes skipped.
  static std::string readPasChar(ByteBuffer& bytes, int len);
  // A 2-byte length, then that many bytes of text.
  static std::string readLongChar(ByteBuffer& bytes);
};

}  // namespace app
