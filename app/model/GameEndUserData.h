#pragma once

#include <memory>

#include "app/model/UserInfo.h"

namespace app {

// One row of a hand's result: the seat's player and the seat's gain (above 0) or loss.
struct GameEndUserData {
  std::shared_ptr<UserInfo> _userInfo = std::make_shared<UserInfo>();
  int _addGold = 0;
};

}  // namespace app
