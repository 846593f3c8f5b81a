#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "app/GameKov.h"
#include "app/model/RoomInfo.h"
#include "app/view/View.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"
#include "tests/app/FakeHost.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/peer/LocalPeer.h"

namespace testsupport {

// A module hosted by a fake lobby, connected to the test peer's servers, on a manual clock; the peer's
// packets are waited for in the loop's own wait.
class HostedModuleFixture : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::NetService net{loop};
  FakeArt art;
  LocalPeer peer;
  platform::Scope moduleScope;
  std::shared_ptr<app::GameKov> game = app::GameKov::create(moduleScope, &loop, &net);
  std::weak_ptr<app::GameKov> module = game;
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  std::shared_ptr<app::RoomInfo> room = std::make_shared<app::RoomInfo>();

  void TearDown() override {
    if (const auto held = module.lock()) {
      held->dispose();
    }
    game.reset();
    dropSingletons();
  }

  // Runs the loop until the condition holds; false only when it never comes (the bound is for a broken run,
  // not a timing: a loaded machine under the sanitizers takes seconds to load the packages the module asks for).
  bool until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    return pumpUntil(loop, done, limit);
  }

  // Hands the module to the host, which holds it from then on as a lobby does, and enters `room`.
  void hostInRoom(const app::HostUserInfo& user, bool cameraConsent) {
    host->game = game;
    game->getParent(host);
    game.reset();
    module.lock()->selfLoadComplete(room, user, "", cameraConsent, peer.webBaseUrl());
  }

  app::View& view() { return module.lock()->view(); }
};

}  // namespace testsupport
