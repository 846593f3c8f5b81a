/*
 * Keeps the table models and their places in two vectors that share an index, plus a map from desk
 * id to order number. A lookup turns the server's number into a desk id, the id into an order
 * number, and finds that number in places_ by binary search. Inserting or removing a table
 * therefore leaves the map entries of the tables behind it valid. Each change to one vector must
 * be made to the other at the same index, and order numbers must rise strictly along the list.
 */
#include "app/view/hall/TableListData.h"

#include <algorithm>

#include "app/model/CreateRoomData.h"
#include "app/model/PublicStaticData.h"
#include "app/model/UserInfo.h"
#include "app/view/hall/RoomSeats.h"
#include "app/view/hall/TableNumber.h"
#include "app/view/hall/TableStatus.h"

namespace app {
namespace {

// The room's order numbers are spaced so that many tables fit between two before they are numbered anew.
constexpr std::int64_t ORDER_GAP = std::int64_t{1} << 20;
// Numbers at either end pass this limit by at most one gap before a renumbering, which keeps the
// sums far from 64-bit overflow.
constexpr std::int64_t ORDER_LIMIT = std::int64_t{1} << 60;

}  // namespace

// The order of 0 is a filler; rebuild() and insert() set the real number afterwards.
TableListData::Place TableListData::placeOf(const CreateRoomData& desk) {
  // As RoomInfo::sortFun: VIP desks (bVipSort 1) first.
  return {desk.bVipSort == 1 ? 0 : 1, desk.iTableID, 0};
}

// The desks are taken in the order given, without a check. insert() searches by rank and table id,
// so they have to arrive sorted that way.
void TableListData::rebuild(const std::vector<std::shared_ptr<CreateRoomData>>& desks) {
  clear();
  tables_.reserve(desks.size());
  places_.reserve(desks.size());
  orderByTableId_.reserve(desks.size());
  for (const auto& desk : desks) {
    if (!desk) {
      continue;
    }
    Place place = placeOf(*desk);
    // Counts the places kept so far, not the loop position, so a skipped null desk uses up no
    // number. The third kept desk gets 2 * 1048576 = 2097152.
    place.order = static_cast<std::int64_t>(places_.size()) * ORDER_GAP;
    // For a repeated id emplace keeps the entry already there, so lookups lead to the first of the
    // tables.
    orderByTableId_.emplace(place.tableId, place.order);
    places_.push_back(place);
    tables_.push_back(std::make_shared<TableStatus>(desk));
  }
}

std::size_t TableListData::insert(std::shared_ptr<CreateRoomData> desk) {
  // The desk must not be null. It is read here, before the pointer is moved into the model below.
  Place place = placeOf(*desk);
  const auto before = [](const Place& a, const Place& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.tableId < b.tableId;
  };
  // With ids 3, 5, 5, 8 of one rank, a new 5 gets index 3, behind its equals.
  const auto at =
      static_cast<std::size_t>(std::upper_bound(places_.begin(), places_.end(), place, before) - places_.begin());
  // Has to come before the insertion: orderAt() reads the neighbours at index - 1 and index as
  // they stand without the new table.
  place.order = orderAt(at);
  places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(at), place);
  tables_.insert(tables_.begin() + static_cast<std::ptrdiff_t>(at), std::make_shared<TableStatus>(std::move(desk)));
  orderByTableId_.emplace(place.tableId, place.order);
  return at;
}

std::int64_t TableListData::orderAt(std::size_t index) {
  if (places_.empty()) {
    return 0;
  }
  if (index == 0 && places_.front().order > -ORDER_LIMIT) {
    return places_.front().order - ORDER_GAP;
  }
  if (index == places_.size() && places_.back().order < ORDER_LIMIT) {
    return places_.back().order + ORDER_GAP;
  }
  // A whole number fits strictly between two others only if they differ by at least 2. Neighbours
  // 0 and 1048576 give 524288, and the next insertion before that one gives 262144.
  if (index > 0 && index < places_.size() && places_[index].order - places_[index - 1].order >= 2) {
    return places_[index - 1].order + (places_[index].order - places_[index - 1].order) / 2;
  }
  // No room left between the neighbours: rare enough to renumber the whole list.
  renumber();
  // The neighbours are now a full gap apart, so this second call finds a number without
  // renumbering again.
  return orderAt(index);
}

void TableListData::renumber() {
  for (std::size_t i = 0; i < places_.size(); ++i) {
    Place& place = places_[i];
    // Positions stay as they are and only the numbers change: index 3 gets 3145728.
    const std::int64_t order = static_cast<std::int64_t>(i) * ORDER_GAP;
    if (auto it = orderByTableId_.find(place.tableId); it != orderByTableId_.end() && it->second == place.order) {
      it->second = order;
    }
    place.order = order;
  }
}

std::optional<std::size_t> TableListData::remove(std::int64_t iTableID) {
  const auto index = indexOfTableId(iTableID);
  if (!index) {
    return std::nullopt;
  }
  const auto at = static_cast<std::ptrdiff_t>(*index);
  // A shown row or another holder may share the model beyond the erase, so it is disposed while
  // still at hand.
  tables_[*index]->dispose();
  tables_.erase(tables_.begin() + at);
  places_.erase(places_.begin() + at);
  // The old entry has to go first, because the emplace below would not overwrite it.
  orderByTableId_.erase(iTableID);
  // A repeated id stands right after its first table: it becomes the first.
  if (*index < places_.size() && places_[*index].tableId == iTableID) {
    orderByTableId_.emplace(iTableID, places_[*index].order);
  }
  return index;
}

void TableListData::clear() {
  for (const auto& table : tables_) {
    table->dispose();
  }
  tables_.clear();
  places_.clear();
  orderByTableId_.clear();
}

std::optional<std::size_t> TableListData::indexOfTableId(std::int64_t iTableID) const {
  const auto it = orderByTableId_.find(iTableID);
  if (it == orderByTableId_.end()) {
    return std::nullopt;
  }
  const std::int64_t order = it->second;
  const auto found = std::lower_bound(places_.begin(), places_.end(), order,
                                      [](const Place& place, std::int64_t value) { return place.order < value; });
  // lower_bound stops at the first order that is not smaller, which need not be the one sought.
  if (found == places_.end() || found->order != order) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(found - places_.begin());
}

// Outside VIP rooms the server's 4 is desk id 5; in VIP rooms it is desk id 4.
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
    // The index is returned even if the player's chair number is out of range and the model
    // ignores it.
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

// A table that is not in the list counts as not playing.
bool TableListData::isTablePlay(std::int64_t table) const {
  auto model = getTableStatusByID(table);
  return model && model->bIsPlaying;
}

std::shared_ptr<UserInfo> TableListData::kickUser(std::int64_t table, int chair) {
  auto model = getTableStatusByID(table);
  if (!model) {
    return nullptr;
  }
  // A chair of -1 finds no player here, so a kick never reaches the every-chair meaning of
  // userStandUp().
  auto player = model->getChairUserInfo(chair);
  if (player) {
    model->userStandUp(chair);
    player->_statue = PublicStaticData::USER_STATE_NONE;
  }
  return player;
}

std::optional<TableListData::JoinPick> TableListData::quickJoinPick() const {
  // Goes through the whole list once per count, so a table lacking one player far down wins over
  // an empty one at the top. A full table matches no pass.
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
