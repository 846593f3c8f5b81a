/*
 * Converts text between UTF-8 and GB2312 through one iconv loop that both directions share. Input
 * that cannot be converted is replaced by '?' and stepped over, so bad text never raises an error.
 */
#include "tools/peer/wire/Gb2312.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace peer {
namespace {

std::string convert(std::string_view in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  // Without a converter for this pair the input comes back unchanged.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.reserve(in.size() * 2 + 4);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[256];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // Output made before an error is kept; iconv has already moved src past the input it
    // converted.
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc == static_cast<size_t>(-1)) {
      // The 256-byte buffer is full, so the loop goes on with it emptied.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: mark the character and step over one byte of it.
      out.push_back('?');
      unsigned char lead = static_cast<unsigned char>(*src);
      size_t skip = 1;
      // Skipping the whole UTF-8 character gives one '?' instead of one per byte: lead 0xE2 skips
      // 3.
      if (std::string_view(from) == "UTF-8") {
        if (lead >= 0xF0)
          skip = 4;
        else if (lead >= 0xE0)
          skip = 3;
        else if (lead >= 0xC0)
          skip = 2;
      }
      // A character cut off at the end must not take srcLeft below zero.
      if (skip > srcLeft) skip = srcLeft;
      src += skip;
      srcLeft -= skip;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Gb2312::encode(std::string_view utf8) { return convert(utf8, "GB2312", "UTF-8"); }

std::string Gb2312::decode(std::string_view gb) { return convert(gb, "UTF-8", "GB2312"); }

}  // namespace peer
