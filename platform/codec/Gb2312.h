#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Text in a fixed-width field of the wire: exactly `width` bytes, zero-filled, cut before a character that
// no longer fits (a two-byte character is never split). Characters outside GB2312 go through GBK where it
// has them, otherwise (and for invalid UTF-8) they become "?".
std::vector<std::uint8_t> encodeGb2312Field(std::string_view utf8, std::size_t width);

// Bytes the text takes on the wire, with the same replacements as encodeGb2312Field.
std::size_t gb2312ByteLength(std::string_view utf8);

// Server text as UTF-8: GBK (read as its GB18030 superset) up to the first zero byte or `size`. Bytes that
// form no character, and a character cut off at the end, become U+FFFD.
std::string decodeGbk(const std::uint8_t* data, std::size_t size);

}  // namespace platform
