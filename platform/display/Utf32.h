#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text fields keep their text as code points, so indices (caret, selection, max characters) count
// characters; every character the programs use is in the BMP, where this equals 16-bit units.
// Malformed UTF-8 becomes U+FFFD per bad byte instead of failing: text comes from servers.
std::u32string toUtf32(std::string_view utf8);
std::string toUtf8(std::u32string_view text);

}  // namespace platform
