#pragma once

#include <string_view>

namespace application {

// The lobby's one-line diagnostic output. The limit of lines a second counts per calling place, as
// platform::diag does.
struct LobbyLog {
  static void line(std::string_view text, const char* file = __builtin_FILE(), int where = __builtin_LINE());
};

}  // namespace application
