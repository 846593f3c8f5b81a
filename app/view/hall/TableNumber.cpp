#include "app/view/hall/TableNumber.h"

#include "app/model/PublicStaticData.h"

namespace app {

// An automatic room sends what it receives: its tables are counted from 0 like numbered ones, so a row tap
// there reaches the table the server then reports back.
std::int64_t TableNumber::wireNumberOf(int roomType, std::int64_t iTableID) {
  return roomType == PublicStaticData::ROOM_TYPE_VIP ? iTableID : iTableID - 1;
}

std::int64_t TableNumber::tableIdOf(int roomType, std::int64_t wireNumber) {
  return roomType == PublicStaticData::ROOM_TYPE_VIP ? wireNumber : wireNumber + 1;
}

}  // namespace app
