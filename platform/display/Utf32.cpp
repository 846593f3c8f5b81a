/*
 * Converts text between UTF-8 and code points, putting U+FFFD where a character is invalid.
 */
#include "platform/display/Utf32.h"

#include "platform/codec/Utf8.h"

namespace platform {

std::u32string toUtf32(std::string_view utf8) {
  std::u32string out;
  // Each character takes at least one byte, so this is enough room.
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char c = nextUtf8Char(utf8, at);
    out.push_back(c.valid ? c.codePoint : U'\uFFFD');
    at += c.length;
  }
  return out;
}

std::string toUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) appendUtf8(out, (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) ? U'\uFFFD' : c);
  return out;
}

}  // namespace platform
