#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/GameKovSettings.h"
#include "app/control/http/Http.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/peer/LocalPeer.h"

namespace testsupport {

// The test peer's web service and the module's web client bound to it on the given loop; the settings come
// back as they were when it goes.
class PeerWebClient {
 public:
  explicit PeerWebClient(platform::Loop& loop) : loop_(loop), net(loop) {
    app::GameKovSettings::current().webBaseUrl = peer.webBaseUrl();
    app::Http::getInstance().bind(moduleScope, &loop, &net);
  }
  ~PeerWebClient() {
    app::Http::getInstance().dispose();
    app::GameKovSettings::current() = savedSettings;
  }
  PeerWebClient(const PeerWebClient&) = delete;
  PeerWebClient& operator=(const PeerWebClient&) = delete;

  // The calls the peer received on that path so far.
  std::vector<peer::WebCall> callsTo(const std::string& path) const {
    std::vector<peer::WebCall> out;
    for (const auto& call : peer.webCalls()) {
      if (call.path == path) {
        out.push_back(call);
      }
    }
    return out;
  }
  // The last call of that path, once it has come.
  std::optional<peer::WebCall> waitForCall(const std::string& path) {
    pumpUntil(loop_, [&] { return !callsTo(path).empty(); });
    const auto calls = callsTo(path);
    return calls.empty() ? std::nullopt : std::optional<peer::WebCall>(calls.back());
  }
  std::size_t outstanding() const { return app::Http::getInstance().outstanding(); }
  // Lets every call the client started end (replied or failed).
  bool settle() {
    return pumpUntil(loop_, [] { return app::Http::getInstance().outstanding() == 0; });
  }

 private:
  platform::Loop& loop_;
  app::GameKovSettings savedSettings = app::GameKovSettings::current();

 public:
  // Made before the client's network service, so that the client's kept-alive connections close first and
  // the peer's web service stops at once.
  LocalPeer peer;
  platform::NetService net;
  platform::Scope moduleScope;
};

// A test with the peer's web service and the module's web client on a manual clock.
class WebPeerFixture : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  PeerWebClient web{loop};
  LocalPeer& peer = web.peer;
  platform::NetService& net = web.net;
  platform::Scope& moduleScope = web.moduleScope;
  app::Http& http = app::Http::getInstance();
};

}  // namespace testsupport
