#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/event/SendRequest.h"

namespace app {

class CreateRoomData;

// The sit-down request 2/3 that the hall's rows, quick join and the table dialog send.
struct SitDownRequest {
  static constexpr int PASSWORD_BYTES = 16;

  // Own id, action 1, the server's table number, the chair; the password as a 16-byte text when given.
  static SendRequest make(int ownId, std::int64_t wireTable, int chair,
                          const std::optional<std::string>& password = std::nullopt);
  // A desk with a password that the own player did not create asks for it.
  static bool asksPassword(const CreateRoomData& desk, int ownId);
  // What a sit-down at the desk carries without asking: its stored password when the own player created it.
  static std::optional<std::string> creatorPassword(const CreateRoomData& desk, int ownId);
};

}  // namespace app
