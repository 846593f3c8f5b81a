/*
 * Passes seat and ready changes on to the three chairs of one table. Chair numbers come from
 * outside, so each is tested with isChair() before it indexes the array. For readiness and
 * standing up, a negative number reaches every chair: -1 touches 0, 1 and 2, while 3 touches none.
 */
#include "app/view/hall/TableStatus.h"

#include "app/model/CreateRoomData.h"
#include "app/model/UserInfo.h"

namespace app {

TableStatus::TableStatus(std::shared_ptr<CreateRoomData> desk)
    : vipDeskData(std::move(desk)), mcChairContainer{ChairItem(0), ChairItem(1), ChairItem(2)} {}

void TableStatus::setChairStatus(int chair, bool isReady) {
  if (chair < 0) {
    for (ChairItem& item : mcChairContainer) {
      item.setChairStatus(isReady);
    }
  } else if (isChair(chair)) {
    mcChairContainer[static_cast<std::size_t>(chair)].setChairStatus(isReady);
  }
}

void TableStatus::userStandUp(int chair) {
  if (chair < 0) {
    for (ChairItem& item : mcChairContainer) {
      item.userStandUp();
    }
  } else if (isChair(chair)) {
    mcChairContainer[static_cast<std::size_t>(chair)].userStandUp();
  }
}

void TableStatus::userSitDown(const std::shared_ptr<UserInfo>& player) {
  // A negative number is no wildcard here: a player whose chair is outside 0 to 2 is not seated.
  if (player && isChair(player->_btPlayOrd)) {
    mcChairContainer[static_cast<std::size_t>(player->_btPlayOrd)].userSitDown(player);
  }
}

std::shared_ptr<UserInfo> TableStatus::getChairUserInfo(int chair) const {
  // An empty chair and an invalid number both give null.
  return isChair(chair) ? mcChairContainer[static_cast<std::size_t>(chair)].userInfo : nullptr;
}

std::vector<int> TableStatus::getEmptySeatArr() const {
  std::vector<int> empty;
  for (const ChairItem& item : mcChairContainer) {
    // With chairs 0 and 2 taken, the result is just 1.
    if (!item.userInfo) {
      empty.push_back(item.index);
    }
  }
  return empty;
}

void TableStatus::updateVipDeskInfo(std::shared_ptr<CreateRoomData> desk) { vipDeskData = std::move(desk); }

// The desk record and the playing mark keep their values.
void TableStatus::dispose() {
  for (ChairItem& item : mcChairContainer) {
    item.dispose();
  }
}

}  // namespace app
