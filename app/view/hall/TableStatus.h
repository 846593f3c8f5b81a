#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/view/hall/ChairItem.h"

namespace app {

class CreateRoomData;

// The model of one hall table: its desk record, whether a hand runs and who sits on its three chairs.
// A chair number outside 0 to 2 changes nothing.
class TableStatus {
 public:
  explicit TableStatus(std::shared_ptr<CreateRoomData> desk);

  bool bIsPlaying = false;
  std::shared_ptr<CreateRoomData> vipDeskData;
  std::array<ChairItem, 3> mcChairContainer{ChairItem(0), ChairItem(1), ChairItem(2)};

  // Chair below 0: every chair.
  void setChairStatus(int chair, bool isReady);
  void userStandUp(int chair);
  // The chair numbered by the player's `_btPlayOrd` takes the player.
  void userSitDown(const std::shared_ptr<UserInfo>& player);
  std::shared_ptr<UserInfo> getChairUserInfo(int chair) const;
  // The chairs without a player, ascending.
  std::vector<int> getEmptySeatArr() const;
  void updateVipDeskInfo(std::shared_ptr<CreateRoomData> desk) { vipDeskData = std::move(desk); }

 private:
  ChairItem* chair(int index);
};

}  // namespace app
