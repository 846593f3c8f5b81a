#pragma once

#include <memory>

namespace app {

class UserInfo;

// One chair of a hall table: who sits on it. The player is the room's own record, so status changes made
// through the chair are the room's.
class ChairItem {
 public:
  explicit ChairItem(int chair = 0) : index(chair) {}

  std::shared_ptr<UserInfo> userInfo;
  int index;

  void userSitDown(std::shared_ptr<UserInfo> player) { userInfo = std::move(player); }
  void userStandUp() { userInfo.reset(); }
  // A chair keeps no ready state: the hall shows none.
  void setChairStatus(bool /*isReady*/) {}
  void dispose() { userInfo.reset(); }
};

}  // namespace app
