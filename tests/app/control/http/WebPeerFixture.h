#pragma once

#include <gtest/gtest.h>

#include "app/GameKovSettings.h"
#include "app/control/http/Http.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"
#include "tests/support/peer/LocalPeer.h"

namespace testsupport {

// The module's web client bound to the test peer's web service, on a manual clock; the settings come back
// as they were after the test.
class WebPeerFixture : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  // Made before the client's network service, so that the client's kept-alive connections close first and
  // the peer's web service stops at once.
  LocalPeer peer;
  platform::NetService net{loop};
  platform::Scope moduleScope;
  app::Http& http = app::Http::getInstance();
  app::GameKovSettings savedSettings = app::GameKovSettings::current();

  void SetUp() override {
    app::GameKovSettings::current().webBaseUrl = peer.webBaseUrl();
    http.bind(moduleScope, &loop, &net);
  }
  void TearDown() override {
    http.dispose();
    app::GameKovSettings::current() = savedSettings;
  }
};

}  // namespace testsupport
