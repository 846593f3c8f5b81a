#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace peer {

using Bytes = std::vector<std::uint8_t>;

// "02 00 0a" or "02000a"; spaces, new lines and "0x" prefixes are ignored. Throws std::invalid_argument.
Bytes parseHex(std::string_view text);
// Lower-case pairs separated by one space.
std::string formatHex(const Bytes& bytes, std::size_t limit = SIZE_MAX);

}  // namespace peer
