#pragma once

#include <string_view>

namespace application {

// The lobby's one-line diagnostic output.
struct LobbyLog {
  static void line(std::string_view text);
};

}  // namespace application
