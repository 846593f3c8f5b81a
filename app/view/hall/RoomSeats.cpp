/*
 * Puts player records onto the chairs of the table models. seat handles one record, seatAll runs
 * it over a list, and rebuild replaces the models and then seats everyone again.
 */
#include "app/view/hall/RoomSeats.h"

#include <cstdint>

#include "app/model/CreateRoomData.h"
#include "app/model/PublicStaticData.h"
#include "app/model/UserInfo.h"
#include "app/view/hall/TableListData.h"
#include "app/view/hall/TableStatus.h"

namespace app {

bool RoomSeats::seat(TableListData& tables, const std::shared_ptr<UserInfo>& player) {
  if (!player) {
    return false;
  }
  const int status = player->_statue;
  if (status != PublicStaticData::USER_STATE_SIT && status != PublicStaticData::USER_STATE_READY &&
      status != PublicStaticData::USER_STATE_CUT && status != PublicStaticData::USER_STATE_PLAY) {
    return false;
  }
  tables.userSitDown(player);
  if (status == PublicStaticData::USER_STATE_READY) {
    tables.setChairStatus(true, player->_desk, player->_btPlayOrd);
  } else if (status == PublicStaticData::USER_STATE_PLAY) {
    // A playing record sets the table's mark; no status handled here clears it.
    tables.setTableStatus(player->_desk, true);
  }
  return true;
}

int RoomSeats::seatAll(TableListData& tables, const std::vector<std::shared_ptr<UserInfo>>& players) {
  int seated = 0;
  for (const auto& player : players) {
    // Null records and players in other states are passed over and not counted.
    if (seat(tables, player)) {
      ++seated;
    }
  }
  return seated;
}

void RoomSeats::rebuild(TableListData& tables, const std::vector<std::shared_ptr<CreateRoomData>>& desks,
                        const std::vector<std::shared_ptr<UserInfo>>& players) {
  // Marks are remembered by desk id, not position, since the new desk list may differ in order or
  // length. A desk that is gone is simply not found afterwards.
  std::vector<std::int64_t> playing;
  for (const auto& table : tables.tables()) {
    if (table->bIsPlaying && table->vipDeskData) {
      playing.push_back(table->vipDeskData->iTableID);
    }
  }
  tables.rebuild(desks);
  for (const std::int64_t id : playing) {
    if (const auto index = tables.indexOfTableId(id)) {
      tables.tables()[*index]->bIsPlaying = true;
    }
  }
  // Seating comes last because it must act on the new models, not those just replaced.
  seatAll(tables, players);
}

}  // namespace app
