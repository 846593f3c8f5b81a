#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace application {

// Where a small game's package is: "resource/game/littleGame/" + stem + ".lbx" in the application folder.
// The stem comes from the web's small-game list, so it passes the list's entry rule again here and the file,
// links followed, must lie inside resource/game/littleGame/.
struct LittleGamePackage {
  static constexpr const char* FOLDER = "resource/game/littleGame";
  static constexpr const char* EXTENSION = ".lbx";

  // The package's address relative to the application folder, links resolved; nothing, with one
  // diagnostic line, for a stem or a file that breaks the rule. A file that is not there still has an
  // address (its load fails).
  static std::optional<std::string> address(std::string_view stem);
};

}  // namespace application
