/*
 * Parses a pattern once into ranges that allow or refuse, then tests a character against them in
 * order, the last match deciding.
 */
#include "platform/display/CharacterSet.h"

#include <algorithm>

namespace platform {

CharacterSet::CharacterSet(std::u32string_view pattern) {
  // An empty pattern accepts nothing, unlike a default-constructed set.
  acceptByDefault_ = !pattern.empty() && pattern.front() == U'^';
  bool allow = true;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char32_t c = pattern[i];
    if (c == U'^') {
      allow = !allow;
      continue;
    }
    if (c == U'\\' && i + 1 < pattern.size()) c = pattern[++i];
    char32_t last = c;
    if (i + 2 < pattern.size() && pattern[i + 1] == U'-') {
      last = pattern[i + 2];
      // Steps over the backslash: in "a-\z", i becomes 1, index 3 is read, and i ends there.
      if (last == U'\\' && i + 3 < pattern.size()) last = pattern[++i + 2];
      i += 2;
    }
    // Swapped ends work too: "9-0" means "0-9".
    ranges_.push_back({std::min(c, last), std::max(c, last), allow});
  }
}

bool CharacterSet::accepts(char32_t c) const {
  bool accepted = acceptByDefault_;
  for (const Range& r : ranges_) {
    if (c >= r.first && c <= r.last) accepted = r.allow;
  }
  return accepted;
}

}  // namespace platform
