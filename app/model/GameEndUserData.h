#pragma once

#include <cstdint>
#include <memory>

#include "app/model/UserInfo.h"

namespace app {

// One row of a hand's result: the seat's player and the seat's gain (above 0) or loss. The gain is held in
// 64 bits: whoever adds it to a total of gold cannot overflow.
struct GameEndUserData {
  std::shared_ptr<UserInfo> _userInfo = std::make_shared<UserInfo>();
  std::int64_t _addGold = 0;
};

}  // namespace app
