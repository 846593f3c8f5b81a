#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "application/model/LittleGameData.h"

namespace application {

// littleGame.json: {"littleGame": {"game": [entries]}}. An entry is kept only when its `text` (which becomes
// a file path and a store name) is 1 to 64 letters, digits and "_", its `w` 1 to 1920, its `h` 1 to 1080
// and its `img` an http or https address; anything else is dropped with one line. At most MAX_GAMES are
// kept.
struct LittleGameFile {
  static constexpr std::size_t MAX_GAMES = 200;
  static constexpr std::size_t DES_PIECE = 15;
  static constexpr int DES_INDENT = 21;

  // The entry rule for `text`: 1 to 64 letters, digits and "_". Everything that makes a path or a store
  // name from an entry checks it.
  static bool isStem(std::string_view text);
  // Nothing for a text that is not that format.
  static std::optional<std::vector<std::shared_ptr<LittleGameData>>> read(std::string_view text);
  // The description cut into pieces of 15 characters, each followed by a line break and 21 spaces.
  static std::string rewrap(std::string_view des);
};

}  // namespace application
