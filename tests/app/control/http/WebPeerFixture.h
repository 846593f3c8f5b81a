#pragma once

#include <string>

#include "app/GameKovSettings.h"
#include "app/control/http/Http.h"
#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"
#include "tests/support/peer/WebClientOnPeer.h"

namespace testsupport {

// The module's web client at the peer's web base address; the settings come back as they were when it goes.
class ModuleWebBinding {
 public:
  using Client = app::Http;
  static app::Http& client() { return app::Http::getInstance(); }

  ModuleWebBinding(platform::Scope& moduleScope, platform::Loop& loop, platform::NetService& net,
                   const std::string& webBaseUrl) {
    app::GameKovSettings::current().webBaseUrl = webBaseUrl;
    client().bind(moduleScope, &loop, &net);
  }
  ~ModuleWebBinding() {
    client().dispose();
    app::GameKovSettings::current() = savedSettings_;
  }
  ModuleWebBinding(const ModuleWebBinding&) = delete;
  ModuleWebBinding& operator=(const ModuleWebBinding&) = delete;

 private:
  app::GameKovSettings savedSettings_ = app::GameKovSettings::current();
};

// The test peer's web service and the module's web client bound to it on the given loop.
using PeerWebClient = WebClientOnPeer<ModuleWebBinding>;
// A test with the peer's web service and the module's web client on a manual clock.
using WebPeerFixture = WebClientFixture<ModuleWebBinding>;

}  // namespace testsupport
