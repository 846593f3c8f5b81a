/*
 * Copies a desk record and serialises it for the wire.
 */
#include "app/model/CreateRoomData.h"

namespace app {

void CreateRoomData::copyDesk(const CreateRoomData* other) {
  if (other != nullptr && other != this) {
    *this = *other;
  }
}

std::vector<SendItem> CreateRoomData::createSendData() const {
  // Nine four-byte numbers plus texts of 32 and 16 bytes make the 84 of dataSize; the two 64-bit
  // times also go out as four bytes each.
  return {
      SendItem::dword(iRoomID),         SendItem::dword(iUserID),        SendItem::dword(iTableID),
      SendItem::tchar(szTableName, 32), SendItem::tchar(szPassword, 16), SendItem::dword(iMinPos),
      SendItem::dword(iBaseScore),      SendItem::dword(iSitLimit),      SendItem::dword(bVipSort),
      SendItem::dword(lCreateTime),     SendItem::dword(lEndTime),
  };
}

}  // namespace app
