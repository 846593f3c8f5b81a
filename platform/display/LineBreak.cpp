/*
 * Decides from two neighbouring characters whether a line may wrap between them. Vetoes come first
 * (white space or closing punctuation to the right, opening punctuation to the left), and only
 * then do white space or a CJK neighbour allow the break.
 */
#include "platform/display/LineBreak.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

constexpr char32_t kNoLineStart[] = {
    U'!',      U')',      U',',      U'.',      U':',      U';',      U'?',      U']',      U'}',      U'%',
    U'\u2019', U'\u201D', U'\u2026', U'\u3001', U'\u3002', U'\u3009', U'\u300B', U'\u300D', U'\u300F', U'\u3011',
    U'\u3015', U'\uFF01', U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF3D', U'\uFF5D'};
constexpr char32_t kNoLineEnd[] = {U'(',      U'[',      U'{',      U'\u2018', U'\u201C', U'\u3008', U'\u300A',
                                   U'\u300C', U'\u300E', U'\u3010', U'\u3014', U'\uFF08', U'\uFF3B', U'\uFF5B'};

bool contains(const char32_t* begin, const char32_t* end, char32_t c) { return std::find(begin, end, c) != end; }

}  // namespace

bool isWhiteSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE6F) ||  // compatibility and small forms
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

bool canBreakBefore(char32_t previous, char32_t current) {
  // White space stays at the end of the line it follows: in "a b" the break falls before "b", not
  // before the space.
  if (isWhiteSpace(current)) return false;
  if (contains(std::begin(kNoLineStart), std::end(kNoLineStart), current)) return false;
  if (contains(std::begin(kNoLineEnd), std::end(kNoLineEnd), previous)) return false;
  // Must follow the punctuation checks: in "a !" the space would otherwise let "!" start a line.
  // Two Latin letters fall through to false.
  if (isWhiteSpace(previous)) return true;
  return isCjk(previous) || isCjk(current);
}

}  // namespace platform
