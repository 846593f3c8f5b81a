/*
 * Keeps a room's created desks in two places, a list in arrival order and a map by table id, both
 * pointing to the same desk objects. Adding and removing must change both together, or look-ups
 * and the hall's view would disagree. The hall's tables come from that list once it exists, and
 * otherwise are generated from the desk count.
 */
#include "app/model/RoomInfo.h"

#include <algorithm>

#include "app/model/PublicStaticData.h"
#include "platform/core/Log.h"

namespace app {

std::vector<RoomInfo::Desk> RoomInfo::getDeskArray() const {
  std::vector<Desk> desks;
  if (userDesks) {
    desks = *userDesks;
    // Sorts the copy, so userDesks keeps its arrival order.
    std::stable_sort(desks.begin(), desks.end(), [](const Desk& a, const Desk& b) { return sortFun(*a, *b) < 0; });
    return desks;
  }
  // The count comes from outside, so it is bounded before it sizes the allocation: -5 gives 0
  // tables and 20000 gives 10000.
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
  // VIP outranks the id: VIP table 9 comes before ordinary table 2.
  if (aVip != bVip) {
    return aVip ? -1 : 1;
  }
  if (a.iTableID == b.iTableID) {
    return 0;
  }
  return a.iTableID < b.iTableID ? -1 : 1;
}

bool RoomInfo::addUserDesk(Desk desk) {
  if (_roomType != PublicStaticData::ROOM_TYPE_VIP || !desk || deskById_.contains(desk->iTableID)) {
    return false;
  }
  if (userDesks && userDesks->size() >= static_cast<std::size_t>(MAX_DESK_COUNT)) {
    return false;
  }
  if (!userDesks) {
    userDesks.emplace();
  }
  // The map takes its copy of the pointer first, because the next line moves desk away.
  deskById_.emplace(desk->iTableID, desk);
  userDesks->push_back(std::move(desk));
  return true;
}

RoomInfo::Desk RoomInfo::editUserDesk(const CreateRoomData& desk) {
  if (_roomType != PublicStaticData::ROOM_TYPE_VIP) {
    return nullptr;
  }
  Desk listed = findUserDesk(desk.iTableID);
  if (listed) {
    // Copying in place changes the object that both list and map hold; the ids already match, so
    // the map key stays right.
    listed->copyDesk(&desk);
  }
  return listed;
}

RoomInfo::Desk RoomInfo::findUserDesk(int iTableID) const {
  const auto it = deskById_.find(iTableID);
  return it == deskById_.end() ? nullptr : it->second;
}

void RoomInfo::removeUserDesk(int iTableID) {
  const auto found = deskById_.find(iTableID);
  if (found == deskById_.end() || !userDesks) {
    return;
  }
  // A scan of the pointers alone: the desks themselves are not read.
  const auto it = std::find(userDesks->begin(), userDesks->end(), found->second);
  if (it != userDesks->end()) {
    userDesks->erase(it);
  }
  // Erased last, since the scan above compares against the pointer held in this entry.
  deskById_.erase(found);
}

void RoomInfo::clearDesks() {
  if (userDesks) {
    userDesks->clear();
  }
  deskById_.clear();
}

void RoomInfo::forgetDesks() {
  // Unlike clearDesks, this makes getDeskArray return numbered tables again.
  userDesks.reset();
  deskById_.clear();
}

}  // namespace app
