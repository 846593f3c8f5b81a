/*
 * Holds the own player's record, empty until someone sets it, and releases it before the instance
 * is dropped.
 */
#pragma once

#include <memory>

#include "app/model/single/Singleton.h"

namespace app {

class UserInfo;

// The own player.
class MineData : public Singleton<MineData> {
 public:
  explicit MineData(Token) {}

  std::shared_ptr<UserInfo> _userInfo;

  void dispose() {
    _userInfo.reset();
    dropInstance(this);
  }
};

}  // namespace app
