#pragma once

#include <string_view>

namespace app {

// The module's one-line diagnostic output. A line never shows a secret of the module's settings: any
// occurrence of one is masked.
struct DebugLog {
  static void debug(std::string_view text);
};

}  // namespace app
