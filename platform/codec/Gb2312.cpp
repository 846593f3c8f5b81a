/*
 * Converts UTF-8 text to GBK bytes for the wire and wire bytes back to UTF-8. encodeGb2312Field
 * and gb2312ByteLength both walk the text through encodeChar, so a measured length and the written
 * bytes follow the same replacements. The converters belong to one thread and keep conversion
 * state, so each use resets them first. Neither direction reports failure to its caller: what
 * cannot be converted is replaced in the result.
 */
#include "platform/codec/Gb2312.h"

#include "platform/codec/Iconv.h"
#include "platform/codec/Utf8.h"
#include "platform/core/Log.h"

#include <array>

namespace platform {
namespace {

// GBK is the GB2312 superset that servers use; one converter per thread, opened on first use.
Iconv& toGbk() {
  thread_local Iconv converter("GBK", "UTF-8");
  return converter;
}

Iconv& fromGb18030() {
  thread_local Iconv converter("UTF-8", "GB18030");
  return converter;
}

// Encoding gets here for every valid non-ASCII character, so the flag holds the log to one line
// per thread.
void reportMissingConverter(const Iconv& converter, const char* name) {
  thread_local bool reported = false;
  if (!converter.usable() && !reported) {
    reported = true;
    diag(std::string("iconv has no ") + name + " converter; text goes out as \"?\"");
  }
}

// The wire bytes of one character: one or two bytes, "?" where GBK has none.
struct WireChar {
  std::array<char, 4> bytes{};
  std::size_t length = 0;
};

// `consumed` is set before any return, so the callers' loops also advance past a character that
// became "?".
WireChar encodeChar(std::string_view utf8, std::size_t at, std::size_t& consumed) {
  WireChar out;
  const Utf8Char c = nextUtf8Char(utf8, at);
  consumed = c.length;
  // ASCII is the same single byte in GBK, so it gets through even when no converter could be
  // opened.
  if (c.valid && c.codePoint < 0x80) {
    out.bytes[0] = static_cast<char>(c.codePoint);
    out.length = 1;
    return out;
  }
  if (c.valid) {
    Iconv& gbk = toGbk();
    reportMissingConverter(gbk, "GBK");
    gbk.reset();
    const char* in = utf8.data() + at;
    // Offering just this character's bytes keeps the converter from running on into the next one.
    std::size_t inLeft = c.length;
    char* dst = out.bytes.data();
    std::size_t outLeft = out.bytes.size();
    if (gbk.convert(in, inLeft, dst, outLeft) == Iconv::Result::Done && inLeft == 0) {
      // For a two-byte character outLeft falls from 4 to 2, which gives length 2. An empty result
      // falls through to "?".
      out.length = out.bytes.size() - outLeft;
      if (out.length > 0) return out;
    }
  }
  out.bytes[0] = '?';
  out.length = 1;
  return out;
}

}  // namespace

std::vector<std::uint8_t> encodeGb2312Field(std::string_view utf8, std::size_t width) {
  std::vector<std::uint8_t> field(width, 0);
  std::size_t used = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t consumed = 0;
    const WireChar c = encodeChar(utf8, at, consumed);
    // With width 5 and three two-byte characters, the third would need 4 + 2 bytes, so the loop
    // stops and byte 4 stays zero. Text that fills the width exactly leaves no zero at the end.
    if (used + c.length > width) break;
    for (std::size_t i = 0; i < c.length; ++i) field[used + i] = static_cast<std::uint8_t>(c.bytes[i]);
    used += c.length;
    at += consumed;
  }
  return field;
}

std::size_t gb2312ByteLength(std::string_view utf8) {
  std::size_t total = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t consumed = 0;
    total += encodeChar(utf8, at, consumed).length;
    at += consumed;
  }
  return total;
}

std::string decodeGbk(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr) return {};
  // A field filled to its whole width has no zero byte, so `size` must bound the scan too.
  std::size_t length = 0;
  while (length < size && data[length] != 0) ++length;

  std::string out;
  Iconv& gb = fromGb18030();
  reportMissingConverter(gb, "GB18030");
  gb.reset();
  const char* in = reinterpret_cast<const char*>(data);
  std::size_t inLeft = length;
  std::array<char, 256> buffer;
  while (inLeft > 0) {
    char* dst = buffer.data();
    std::size_t outLeft = buffer.size();
    const Iconv::Result result = gb.convert(in, inLeft, dst, outLeft);
    // Append before looking at the result: characters converted ahead of a bad or cut-off one are
    // already in the buffer.
    out.append(buffer.data(), buffer.size() - outLeft);
    switch (result) {
      case Iconv::Result::Done:
      case Iconv::Result::OutputFull:
        break;
      case Iconv::Result::Invalid:
        // 0x80 is the euro sign in GBK as Windows writes it; GB18030 has no single-byte form for it.
        if (static_cast<unsigned char>(*in) == 0x80) {
          out += "\u20AC";
        } else {
          out += "\uFFFD";
        }
        // Dropping one byte guarantees progress, even with an unusable converter, which answers
        // Invalid without moving the cursor.
        ++in;
        --inLeft;
        gb.reset();
        break;
      case Iconv::Result::Incomplete:
        out += "\uFFFD";
        inLeft = 0;
        break;
    }
  }
  return out;
}

}  // namespace platform
