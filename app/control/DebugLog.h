#pragma once

#include <string_view>

#include "platform/core/Log.h"

namespace app {

// The module's one-line diagnostic output.
struct DebugLog {
  static void debug(std::string_view text) { platform::diag(text); }
};

}  // namespace app
