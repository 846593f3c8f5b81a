#include "app/view/hall/TableListData.h"

#include "app/model/CreateRoomData.h"
#include "app/model/PublicStaticData.h"
#include "app/model/UserInfo.h"
#include "app/view/hall/RoomSeats.h"
#include "app/view/hall/TableNumber.h"
#include "app/view/hall/TableStatus.h"

namespace app {

void TableListData::rebuild(const std::vector<std::shared_ptr<CreateRoomData>>& desks) {
  clear();
  tables_.reserve(desks.size());
  byTableId_.reserve(desks.size());
  for (const auto& desk : desks) {
    if (!desk) {
      continue;
    }
    byTableId_.emplace(desk->iTableID, tables_.size());
    tables_.push_back(std::make_shared<TableStatus>(desk));
  }
}

void TableListData::clear() {
  for (const auto& table : tables_) {
    table->dispose();
  }
  tables_.clear();
  byTableId_.clear();
}

std::optional<std::size_t> TableListData::indexOfTableId(std::int64_t iTableID) const {
  auto it = byTableId_.find(iTableID);
  if (it == byTableId_.end()) {
    return std::nullopt;
  }
  return it->second;
}

std::optional<std::size_t> TableListData::indexOfWireNumber(std::int64_t number) const {
  return indexOfTableId(TableNumber::tableIdOf(roomType_, number));
}

std::shared_ptr<TableStatus> TableListData::getTableStatusByID(std::int64_t number) const {
  auto index = indexOfWireNumber(number);
  return index ? tables_[*index] : nullptr;
}

int TableListData::initData(const std::vector<std::shared_ptr<UserInfo>>& players) {
  return RoomSeats::seatAll(*this, players);
}

std::optional<std::size_t> TableListData::userSitDown(const std::shared_ptr<UserInfo>& player) {
  if (!player) {
    return std::nullopt;
  }
  auto index = indexOfWireNumber(player->_desk);
  if (index) {
    tables_[*index]->userSitDown(player);
  }
  return index;
}

std::optional<std::size_t> TableListData::userStandUp(std::int64_t table, int chair) {
  auto index = indexOfWireNumber(table);
  if (index) {
    tables_[*index]->userStandUp(chair);
  }
  return index;
}

std::optional<std::size_t> TableListData::setChairStatus(bool isReady, std::int64_t table, int chair) {
  auto index = indexOfWireNumber(table);
  if (index) {
    tables_[*index]->setChairStatus(chair, isReady);
  }
  return index;
}

std::optional<std::size_t> TableListData::setTableStatus(std::int64_t table, bool isPlay) {
  auto index = indexOfWireNumber(table);
  if (index) {
    tables_[*index]->bIsPlaying = isPlay;
  }
  return index;
}

bool TableListData::isTablePlay(std::int64_t table) const {
  auto model = getTableStatusByID(table);
  return model && model->bIsPlaying;
}

std::shared_ptr<UserInfo> TableListData::kickUser(std::int64_t table, int chair) {
  auto model = getTableStatusByID(table);
  if (!model) {
    return nullptr;
  }
  auto player = model->getChairUserInfo(chair);
  if (player) {
    model->userStandUp(chair);
    player->_statue = PublicStaticData::USER_STATE_NONE;
  }
  return player;
}

std::optional<TableListData::JoinPick> TableListData::quickJoinPick() const {
  for (std::size_t wanted = 1; wanted <= static_cast<std::size_t>(TableStatus::CHAIR_COUNT); ++wanted) {
    for (const auto& table : tables_) {
      if (table->bIsPlaying) {
        continue;
      }
      const auto empty = table->getEmptySeatArr();
      if (empty.size() == wanted) {
        return JoinPick{table, empty.front()};
      }
    }
  }
  return std::nullopt;
}

}  // namespace app
