/*
 * Splits password desks by creator: another player has to be asked, while the creator's own
 * request gets the stored password.
 */
#include "app/view/hall/SitDownRequest.h"

#include "app/model/CreateRoomData.h"

namespace app {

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
