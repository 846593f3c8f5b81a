#include "app/model/RoomInfo.h"

#include <algorithm>

#include "app/model/PublicStaticData.h"
#include "platform/core/Log.h"

namespace app {

std::vector<RoomInfo::Desk> RoomInfo::getDeskArray() const {
  std::vector<Desk> desks;
  if (userDesks) {
    desks = *userDesks;
    std::stable_sort(desks.begin(), desks.end(), [](const Desk& a, const Desk& b) { return sortFun(*a, *b) < 0; });
    return desks;
  }
  const int count = std::clamp(_deskCount, 0, MAX_DESK_COUNT);
  if (count != _deskCount) {
    platform::diag("桌子数超出范围:" + std::to_string(_deskCount) + ",按" + std::to_string(count) + "张桌子显示");
  }
  desks.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto desk = std::make_shared<CreateRoomData>();
    desk->iTableID = i + 1;
    desk->iBaseScore = _baseRate;
    desk->iMinPos = 10;
    desk->szTableName = "Tolvane";
    desks.push_back(std::move(desk));
  }
  return desks;
}

int RoomInfo::sortFun(const CreateRoomData& a, const CreateRoomData& b) {
  const bool aVip = a.bVipSort == 1;
  const bool bVip = b.bVipSort == 1;
  if (aVip != bVip) {
    return aVip ? -1 : 1;
  }
  if (a.iTableID == b.iTableID) {
    return 0;
  }
  return a.iTableID < b.iTableID ? -1 : 1;
}

void RoomInfo::addUserDesk(Desk desk) {
  if (_roomType != PublicStaticData::ROOM_TYPE_VIP || !desk) {
    return;
  }
  if (!userDesks) {
    userDesks.emplace();
  }
  userDesks->push_back(std::move(desk));
}

RoomInfo::Desk RoomInfo::editUserDesk(const CreateRoomData& desk) {
  if (_roomType != PublicStaticData::ROOM_TYPE_VIP) {
    return nullptr;
  }
  Desk listed = findUserDesk(desk.iTableID);
  if (listed) {
    listed->copyDesk(&desk);
  }
  return listed;
}

RoomInfo::Desk RoomInfo::findUserDesk(int iTableID) const {
  if (!userDesks) {
    return nullptr;
  }
  for (const Desk& desk : *userDesks) {
    if (desk->iTableID == iTableID) {
      return desk;
    }
  }
  return nullptr;
}

void RoomInfo::removeUserDesk(int iTableID) {
  if (!userDesks) {
    return;
  }
  auto it = std::find_if(userDesks->begin(), userDesks->end(),
                         [iTableID](const Desk& desk) { return desk->iTableID == iTableID; });
  if (it != userDesks->end()) {
    userDesks->erase(it);
  }
}

void RoomInfo::clearDesks() {
  if (userDesks) {
    userDesks->clear();
  }
}

}  // namespace app
