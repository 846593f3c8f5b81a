#pragma once

#include <memory>

namespace app {

class UserInfo;

// One chair of a hall table: the room's own record of the player sitting there, or none.
class ChairItem {
 public:
  explicit ChairItem(int index) : index(index) {}

  std::shared_ptr<UserInfo> userInfo;
  int index;

  void userSitDown(std::shared_ptr<UserInfo> player) { userInfo = std::move(player); }
  void userStandUp() { userInfo.reset(); }
  // A chair keeps no ready state.
  void setChairStatus(bool) {}
  void dispose() { userInfo.reset(); }
};

}  // namespace app
