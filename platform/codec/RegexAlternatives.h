#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The alternatives of a pattern at its top level ("a|(b|c)|[|]" gives "a", "(b|c)", "[|]"), so that a
// pattern too large for one compiled program can be searched as several. A pattern that is one group
// around everything ("(a|b)") is split inside the group and each piece keeps the group: "(a)", "(b)".
struct RegexAlternatives {
  std::string prefix;  // "(" when the pieces sit in the pattern's outer group, else empty
  std::string suffix;
  std::vector<std::string_view> pieces;
};

RegexAlternatives splitRegexAlternatives(std::string_view pattern);

}  // namespace platform
