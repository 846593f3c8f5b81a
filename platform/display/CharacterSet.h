#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The characters an input field accepts, written like "0-9", "a-zA-Z_0-9" or "^\uFE52": ranges with
// "-", a "^" that makes the characters after it refused ("^" first: everything else is accepted),
// and "\" to take "-", "^" or "\" literally.
class CharacterSet {
 public:
  CharacterSet() = default;  // accepts everything
  explicit CharacterSet(std::u32string_view pattern);

  bool accepts(char32_t c) const;

 private:
  struct Range {
    char32_t first;
    char32_t last;
    bool allow;
  };
  std::vector<Range> ranges_;  // later ranges win
  bool acceptByDefault_ = true;
};

}  // namespace platform
