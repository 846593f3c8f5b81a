#include "app/view/hall/SitDownRequest.h"

#include "app/control/socket/Protocol.h"
#include "app/model/CreateRoomData.h"
#include "app/model/PublicStaticData.h"

namespace app {

SendRequest SitDownRequest::make(int ownId, std::int64_t wireTable, int chair,
                                 const std::optional<std::string>& password) {
  std::vector<SendItem> items{SendItem::longValue(ownId), SendItem::longValue(PublicStaticData::ACTION_SIT_DOWN),
                              SendItem::longValue(wireTable), SendItem::longValue(chair)};
  if (password) {
    items.push_back(SendItem::tchar(*password, PASSWORD_BYTES));
  }
  SendRequest request;
  request.sendData = std::move(items);
  request.command = Protocol::IDM_ROOM;
  request.subCommand = Protocol::IDA_USER_ACTION;
  return request;
}

bool SitDownRequest::asksPassword(const CreateRoomData& desk, int ownId) {
  return !desk.szPassword.empty() && desk.iUserID != ownId;
}

std::optional<std::string> SitDownRequest::creatorPassword(const CreateRoomData& desk, int ownId) {
  if (!desk.szPassword.empty() && desk.iUserID == ownId) {
    return desk.szPassword;
  }
  return std::nullopt;
}

}  // namespace app
