#include "app/view/hall/TableStatus.h"

#include "app/model/CreateRoomData.h"
#include "app/model/UserInfo.h"

namespace app {

TableStatus::TableStatus(std::shared_ptr<CreateRoomData> desk) : vipDeskData(std::move(desk)) {}

ChairItem* TableStatus::chair(int index) {
  return index >= 0 && index < 3 ? &mcChairContainer[static_cast<std::size_t>(index)] : nullptr;
}

void TableStatus::setChairStatus(int chairIndex, bool isReady) {
  if (chairIndex < 0) {
    for (auto& c : mcChairContainer) {
      c.setChairStatus(isReady);
    }
  } else if (auto* c = chair(chairIndex)) {
    c->setChairStatus(isReady);
  }
}

void TableStatus::userStandUp(int chairIndex) {
  if (chairIndex < 0) {
    for (auto& c : mcChairContainer) {
      c.userStandUp();
    }
  } else if (auto* c = chair(chairIndex)) {
    c->userStandUp();
  }
}

void TableStatus::userSitDown(const std::shared_ptr<UserInfo>& player) {
  if (!player) {
    return;
  }
  if (auto* c = chair(player->_btPlayOrd)) {
    c->userSitDown(player);
  }
}

std::shared_ptr<UserInfo> TableStatus::getChairUserInfo(int chairIndex) const {
  return chairIndex >= 0 && chairIndex < 3 ? mcChairContainer[static_cast<std::size_t>(chairIndex)].userInfo
                                           : nullptr;
}

std::vector<int> TableStatus::getEmptySeatArr() const {
  std::vector<int> empty;
  for (const auto& c : mcChairContainer) {
    if (!c.userInfo) {
      empty.push_back(c.index);
    }
  }
  return empty;
}

}  // namespace app
