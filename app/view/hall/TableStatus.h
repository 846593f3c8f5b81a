#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/view/hall/ChairItem.h"

namespace app {

class CreateRoomData;
class UserInfo;

// The model of one hall table: its desk record, its three chairs and whether a hand runs there. All of a
// table's state lives here; a shown row only reflects it.
class TableStatus {
 public:
  static constexpr int CHAIR_COUNT = 3;

  explicit TableStatus(std::shared_ptr<CreateRoomData> desk);

  bool bIsPlaying = false;
  std::shared_ptr<CreateRoomData> vipDeskData;
  std::array<ChairItem, CHAIR_COUNT> mcChairContainer;

  // A chair below 0 means every chair; a chair above 2 changes nothing.
  void setChairStatus(int chair, bool isReady);
  void userStandUp(int chair);
  // The chair numbered by the player's `_btPlayOrd` takes the player.
  void userSitDown(const std::shared_ptr<UserInfo>& player);
  std::shared_ptr<UserInfo> getChairUserInfo(int chair) const;
  // The chairs without a player, ascending.
  std::vector<int> getEmptySeatArr() const;
  void updateVipDeskInfo(std::shared_ptr<CreateRoomData> desk);
  // Empties every chair.
  void dispose();

 private:
  static bool isChair(int chair) { return chair >= 0 && chair < CHAIR_COUNT; }
};

}  // namespace app
