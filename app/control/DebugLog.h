#pragma once

#include <string>
#include <string_view>

namespace app {

// The module's one-line diagnostic output. A line never shows a secret of the module's settings: any
// occurrence of one is masked. Lines are limited per calling place as platform::diag's are.
struct DebugLog {
  static void debug(std::string_view text, const char* file = __builtin_FILE(), int line = __builtin_LINE());
  // The text with every occurrence of a secret masked, for texts that leave the module (problem reports).
  static std::string masked(std::string_view text);
};

}  // namespace app
