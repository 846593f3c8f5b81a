#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/event/SendRequest.h"

namespace app {

// The seat-action request 2/3 (sit down, stand up, ready, kick, automatic seat): the player's id, the
// action, the wire table number and the chair as four LONGs, then the table's password as a 16-byte text
// when one is given.
inline constexpr int SEAT_PASSWORD_BYTES = 16;
SendRequest seatActionRequest(std::int64_t userId, int action, std::int64_t desk, int chair,
                              const std::optional<std::string>& password = std::nullopt);

}  // namespace app
