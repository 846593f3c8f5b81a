#pragma once

#include <optional>
#include <string>

namespace app {

class CreateRoomData;

// The password rules of the sit-down that the hall's rows, quick join and the table dialog send
// (built by seatActionRequest).
struct SitDownRequest {
  // A desk with a password that the own player did not create asks for it.
  static bool asksPassword(const CreateRoomData& desk, int ownId);
  // What a sit-down at the desk carries without asking: its stored password when the own player created it.
  static std::optional<std::string> creatorPassword(const CreateRoomData& desk, int ownId);
};

}  // namespace app
