#pragma once

// The game list hall on the lobby's built art for its tests, with rooms, a player and pointer gestures.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/event/HasDataEvent.h"
#include "app/model/RoomInfo.h"
#include "app/view/common/ArtParts.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/GameData.h"
#include "application/model/UserInfo.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/game/GameListHall.h"
#include "application/view/windows/WindowsCommonListView.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/application/LobbyArt.h"

namespace testsupport {

// Appends a game of that id with one room per id ("房间" + id, base rate id × 10, maximum 200).
inline void addRooms(application::ConfigData& config, int gameId, std::initializer_list<int> roomIds) {
  auto game = std::make_shared<application::GameData>();
  game->_gameId = gameId;
  for (const int id : roomIds) {
    auto room = std::make_shared<app::RoomInfo>();
    room->_roomId = id;
    room->_gameId = gameId;
    room->_roomName = "房间" + std::to_string(id);
    room->_baseRate = id * 10;
    room->_maxCount = 200;
    game->_roomInfoArr.push_back(std::move(room));
  }
  config._gameConnectArr.push_back(std::move(game));
}

inline std::shared_ptr<application::UserInfo> player() {
  auto user = std::make_shared<application::UserInfo>();
  user->_chrId = 80358;
  user->_nikeName = "张三";
  user->_isFamale = true;
  user->_gold = 9720;
  return user;
}

inline platform::Point centreOf(const platform::DisplayObject& node) {
  const platform::Rect r = node.boundsIn(nullptr);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

inline void clickAt(platform::Stage& stage, platform::Point p) {
  stage.pointerMove(p);
  stage.pointerDown(p);
  stage.pointerUp(p);
}

// Press at `from`, move to `to` in ten steps, release there.
inline void dragAcross(platform::Stage& stage, platform::Point from, platform::Point to) {
  stage.pointerMove(from);
  stage.pointerDown(from);
  for (int i = 1; i <= 10; ++i) {
    stage.pointerMove({from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10});
  }
  stage.pointerUp(to);
}

// A hall on a stage (its art waits for showList) with the window stack its sign-in uses; records the typers of
// ENTER_ONE_GAME and the requests for the login window.
class HallFixture : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  platform::SymbolSpace space{platform::SymbolSpace::Missing::None};
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<application::WindowsCommonListView> windows;
  std::shared_ptr<application::GameListHall> hall;
  application::ConfigData& config = *application::ConfigData::instance();
  std::vector<std::string> entered;
  int loginAsked = 0;

  void SetUp() override {
    if (!addLobbyArt(space)) {
      GTEST_SKIP() << "the lobby's art is not built";
    }
    application::LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
    windows = application::WindowsCommonListView::create(scope, &loop, [] {});
    hall = application::GameListHall::create(scope, loop);
    hall->setWindows(*windows);
    stage->addChild(hall);
    stage->addEventListener(application::GameListHall::ENTER_ONE_GAME, [this](platform::Event& e) {
      entered.push_back(static_cast<app::HasDataEvent&>(e).dataAs<application::EnterGameData>()->typer);
      enteredNow();
    });
    stage->addEventListener(application::Events::SHOW_LOGIN, [this](platform::Event&) { ++loginAsked; });
  }
  void TearDown() override {
    if (hall) hall->dispose();
    if (windows) windows->dispose();
    scope.dispose();
    application::LibData::instance()->setSymbolSource(nullptr);
    config._gameConnectArr.clear();
    config._myUserInfo.reset();
    config._curRoomInfo.reset();
    config._curSelectGameId = 0;
    config.signConfig.reset();
    config.signGetSess = false;
    dropSingletons();
  }
  // What a test checks at the moment ENTER_ONE_GAME is raised.
  virtual void enteredNow() {}

  std::shared_ptr<platform::DisplayObject> panelPart(const char* name) const {
    return app::ArtParts::part(app::ArtParts::part(hall->art(), "mcUserinfo"), name);
  }
  std::string panelText(const char* name) const {
    return app::ArtParts::textPart(app::ArtParts::part(hall->art(), "mcUserinfo"), name)->plainText();
  }
};

}  // namespace testsupport
