#pragma once

#include <cstdint>

namespace app {

// A table has two numbers: its desk's `iTableID`, which the row shows, and the number the game server uses
// for it (sit-down requests and reports, the `remain` of 2/6 and 2/7, a player's `_desk`). Numbered and
// automatic rooms count the server's tables from 0, rooms of player-created tables by the desk's id.
// Both directions work in 64 bits: a server's number is any 32-bit value.
struct TableNumber {
  // The server's number of the table whose desk has that id.
  static std::int64_t wireNumberOf(int roomType, std::int64_t iTableID);
  // The desk id that a number received from the server denotes.
  static std::int64_t tableIdOf(int roomType, std::int64_t wireNumber);
};

}  // namespace app
