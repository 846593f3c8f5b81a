#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/control/fight/FightVideoControl.h"
#include "app/control/socket/SocketLink.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/SendRequest.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/game/FightRecords.h"
#include "app/model/single/HallData.h"
#include "app/model/wire/SocketData.h"
#include "app/view/View.h"
#include "app/view/fight/FightView.h"
#include "app/view/hall/HallView.h"
#include "app/view/hall/TableListView.h"
#include "app/view/hall/TableStatus.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "tests/app/event/RaisedEvents.h"
#include "tests/app/view/RoomPackets.h"
#include "tests/app/view/RoomSeed.h"
#include "tests/app/view/WindowFixture.h"

namespace testsupport {

// The values of a request's items, in order.
inline std::vector<std::int64_t> sentNumbers(const app::SendRequest& request) {
  std::vector<std::int64_t> out;
  for (const auto& item : request.sendData.value_or(std::vector<app::SendItem>{})) {
    out.push_back(item.number());
  }
  return out;
}

// A play controller whose busy phases a test scripts: it records every game message and snapshot it gets
// and runs the test's reaction to it.
class ScriptedControl : public app::FightVideoControl {
 public:
  using FightVideoControl::FightVideoControl;

  std::vector<std::string> handled;
  std::function<void(const app::SocketData&)> onMessage;
  std::function<void()> onReconnect;

  // Reads nothing: the scripted phases need no payload.
  app::GameMessage readServerData(const app::SocketData&) const override { return {}; }
  void playServerData(const app::SocketData& data, const app::GameMessage&) override {
    handled.push_back(std::to_string(data.MainCommand) + "/" + std::to_string(data.subCommand));
    if (onMessage) {
      onMessage(data);
    }
  }
  void reconnect(const app::TableSnapshot& snapshot) override {
    handled.push_back("reconnect:" + std::to_string(snapshot.gameState));
    if (onReconnect) {
      onReconnect();
    }
  }
};

// The main view alone inside a parent that records what it raises (RaisedEvents), on a manual clock, in a room of the
// given type with the own player 4242 "我"; the layers are built and the table has a scripted controller.
class ViewFixture : public ::testing::Test, protected RaisedEvents {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  // GameKov's scope: the main view's is its child.
  platform::Scope scope;
  FakeArt art;
  std::shared_ptr<app::RoomInfo> room = std::make_shared<app::RoomInfo>();
  std::shared_ptr<platform::Sprite> main = std::make_shared<platform::Sprite>();
  std::shared_ptr<app::View> view;
  std::shared_ptr<ScriptedControl> table;

  static constexpr int OWN = 4242;

  // scripted: the table's play controller is a ScriptedControl; otherwise the table's own.
  void start(int roomType = 0, bool goldRoom = true, bool scripted = true) {
    seedRoom(room, {.roomType = roomType, .goldRoom = goldRoom, .deskCount = 20, .ownId = OWN});
    view = app::View::create(scope, &loop);
    main->addChild(view);
    recordOn(*main);
    view->showList();
    if (scripted) {
      table = std::make_shared<ScriptedControl>(view->fightView());
      view->fightView()->setFightVideoControl(table);
    }
  }

  void TearDown() override {
    if (view) {
      view->dispose();
    }
    dropSingletons();
  }

  void receive(int mainType, int sub, int remain = 0, std::vector<std::uint8_t> payload = {}) {
    view->handleGetData(message(mainType, sub, remain, std::move(payload)));
  }
  void join(const Player& p, int remain = 0) { receive(2, 2, remain, playerRecord(p)); }
  void act(int id, int action, int desk, int chair) { receive(2, 3, 0, seatAction(id, action, desk, chair)); }
  app::TableListView& tables() const { return *view->hallView()->tableView(); }
  std::shared_ptr<app::UserInfo> listed(int id) const { return app::HallData::instance()->getUserInfo(id); }
  std::string history() const { return app::HallData::instance()->anlyzeDebugRoom(); }
  static std::vector<std::int64_t> numbers(const app::SendRequest& request) { return sentNumbers(request); }
};

}  // namespace testsupport
