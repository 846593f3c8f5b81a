/*
 * Turns hex text into bytes and back. The parser holds the first digit of a pair in high until the
 * second arrives, with -1 meaning that none is waiting.
 */
#include "tools/peer/wire/Hex.h"

#include <stdexcept>

namespace peer {
namespace {

int nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Bytes parseHex(std::string_view text) {
  Bytes out;
  int high = -1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Separators leave high alone, so they may even stand between the two digits of one byte.
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == ',') continue;
    // A prefix counts only between bytes: in "10x2" the 0 completes the byte 0x10 and the x then
    // throws.
    if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') && high < 0) {
      ++i;
      continue;
    }
    int v = nibble(c);
    if (v < 0) throw std::invalid_argument("not a hex digit: '" + std::string(1, c) + "'");
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  if (high >= 0) throw std::invalid_argument("odd number of hex digits");
  return out;
}

// The limit counts bytes, not characters: 02 00 0a with limit 2 gives "02 00 …".
std::string formatHex(const Bytes& bytes, std::size_t limit) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  std::size_t n = bytes.size() < limit ? bytes.size() : limit;
  for (std::size_t i = 0; i < n; ++i) {
    if (i) out.push_back(' ');
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 15]);
  }
  if (n < bytes.size()) out += " …";
  return out;
}

}  // namespace peer
