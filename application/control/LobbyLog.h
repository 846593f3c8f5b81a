#pragma once

#include <string_view>

namespace application {

// The lobby's one-line diagnostic output. Lines are limited per calling place, which the defaults take.
struct LobbyLog {
  static void line(std::string_view text, const char* file = __builtin_FILE(), int where = __builtin_LINE());
};

}  // namespace application
