#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/model/wire/SendItem.h"

namespace app {

// One table of the hall: a desk a player created, or a record made for a numbered table.
// Field order is the wire order of the 84-byte desk record.
class CreateRoomData {
 public:
  static constexpr int dataSize = 84;

  int iRoomID = 0;
  int iUserID = 0;
  int iTableID = 0;
  std::string szTableName;
  std::string szPassword;
  int iMinPos = 0;
  int iBaseScore = 0;
  int iSitLimit = 0;
  int bVipSort = 0;
  std::int64_t lCreateTime = 0;
  std::int64_t lEndTime = 0;

  // Takes all eleven fields of `other`; nothing for none.
  void copyDesk(const CreateRoomData* other);
  // The eleven fields as send items in wire order.
  std::vector<SendItem> createSendData() const;
};

}  // namespace app
