#pragma once

#include <string>
#include <string_view>

namespace application {

// resource/config/keyWord.txt: one banned word a line, lines ended by CR LF (a lone LF ends no line).
struct KeyWordFile {
  // The banned-word pattern: the non-empty lines in file order joined with "|", unescaped, so that each
  // line is an alternative of its own; a leading byte-order mark is not part of the first word.
  static std::string pattern(std::string_view text);
};

}  // namespace application
