/*
 * Ties the shared web-service client to this module, supplying its debug log and configured base
 * address, and drops the singleton after unbinding it on dispose.
 */
#include "app/control/http/Http.h"

#include "app/GameKovSettings.h"
#include "app/control/DebugLog.h"

namespace app {

Http::Http(Token) : WebServiceClient([](std::string_view text) { DebugLog::debug(text); }) {
  baseUrl = GameKovSettings::current().webBaseUrl;
}

void Http::bind(platform::Scope& owner, platform::Loop* loop, platform::NetService* net) {
  WebServiceClient::bind(GameKovSettings::current().webBaseUrl, owner, loop, net);
}

void Http::dispose() {
  unbind();
  dropInstance(this);
}

}  // namespace app
