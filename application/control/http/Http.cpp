/*
 * Sets up the lobby's single web client with the base address from the settings; start() later
 * binds it to the loop and network.
 */
#include "application/control/http/Http.h"

#include "application/VantorGameSettings.h"
#include "application/control/LobbyLog.h"

namespace application {

// All the client's lines pass through this one call, so they share one calling place in LobbyLog's
// limit.
Http::Http(Token) : WebServiceClient([](std::string_view line) { LobbyLog::line(line); }) {
  baseUrl = VantorGameSettings::current().webBaseUrl;
}

Http& Http::getInstance() {
  static Http http{Token{}};
  return http;
}

void Http::start(platform::Scope& owner, platform::Loop* loop, platform::NetService* net) {
  // Takes baseUrl as it stands now, which may differ from the setting read in the constructor.
  std::string base = baseUrl;
  bind(std::move(base), owner, loop, net);
}

}  // namespace application
