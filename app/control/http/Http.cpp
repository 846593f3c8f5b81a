#include "app/control/http/Http.h"

#include "app/GameKovSettings.h"
#include "app/control/DebugLog.h"

namespace app {

Http::Http(Token) : baseUrl(GameKovSettings::current().webBaseUrl) {}

Http& Http::getInstance() {
  static Http instance{Token{}};
  return instance;
}

void Http::init(const std::string& url) {
  if (!url.empty()) {
    baseUrl = url;
  }
}

// The web calls themselves come with the module's web client; the visit log is written out meanwhile.
void Http::sendLoginLog(int userid, int type, int roomid) {
  DebugLog::debug(std::string(ADD_LOGON) + " userid=" + std::to_string(userid) + ",style=" + std::to_string(type) +
                  ",roomid=" + std::to_string(roomid));
}

}  // namespace app
