#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// One step through UTF-8 text. Invalid input (a stray continuation byte, an over-long form, a surrogate,
// a cut sequence) yields valid = false and a length of 1, so a caller can replace it and go on.
struct Utf8Char {
  char32_t codePoint = 0;
  std::size_t length = 1;
  bool valid = false;
};

Utf8Char nextUtf8Char(std::string_view text, std::size_t at);

void appendUtf8(std::string& out, char32_t codePoint);

// True when every byte sequence of the text is a valid UTF-8 character.
bool isValidUtf8(std::string_view text);

}  // namespace platform
