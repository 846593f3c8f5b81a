#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/SendRequest.h"
#include "app/model/UserInfo.h"
#include "app/model/single/FightData.h"
#include "app/model/single/MineData.h"
#include "app/view/fight/AutoReport.h"
#include "app/view/fight/CardView.h"
#include "app/view/fight/FightView.h"
#include "app/view/fight/PlayerView.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Stage.h"
#include "tests/app/event/RaisedEvents.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"

namespace testsupport {

// A player record at that seat of that desk.
inline std::shared_ptr<app::UserInfo> seatedPlayer(int id, const std::string& name, int seat, int desk) {
  auto p = std::make_shared<app::UserInfo>();
  p->_chrId = id;
  p->_nikeName = name;
  p->_btPlayOrd = seat;
  p->_desk = desk;
  return p;
}

// The table view alone on a stage, on the built art and a manual clock: the own player 4242 "我" at the
// bottom in the given wire seat of desk 3, shown and reset. What the table sends and reports is recorded.
class TableFixture : public ::testing::Test, protected RaisedEvents {
 protected:
  static constexpr int OWN = 4242;
  static constexpr int DESK = 3;

  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  FakeArt art;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<app::FightView> table;
  std::vector<app::AutoReport> reports;
  // Every DEBUG_SEND_BUG text, before the limit.
  std::vector<std::string> checks;
  int dealt = 0;
  int sorted = 0;
  int outMaxTimer = 0;

  void SetUp() override {
    if (!art.loaded) {
      GTEST_SKIP() << "the art is not built";
    }
  }
  void TearDown() override {
    if (table) {
      table->dispose();
    }
    dropSingletons();
  }

  static std::shared_ptr<app::UserInfo> player(int id, const std::string& name, int seat, int desk = DESK) {
    return seatedPlayer(id, name, seat, desk);
  }

  // The table with the own player in that seat and, unless alone, two others in the other seats.
  void start(int ownSeat = 0, bool alone = false) {
    auto own = player(OWN, "我", ownSeat);
    app::MineData::instance()->_userInfo = own;
    app::FightData::instance()->_downUserInfo = player(OWN, "我", ownSeat);
    table = app::FightView::create(scope, &loop);
    table->setReportSender([this](const app::AutoReport& r) { reports.push_back(r); });
    stage->addChild(table);
    recordSent(*stage);
    table->addEventListener(app::Events::DEBUG_SEND_BUG, [this](platform::Event& e) {
      if (const auto* r = static_cast<app::HasDataEvent&>(e).dataAs<app::DebugBugData>()) {
        checks.push_back(r->value);
      }
    });
    table->addEventListener(app::Events::GET_CARD_COMPLETE, [this](platform::Event& e) {
      if (const auto* r = static_cast<app::HasDataEvent&>(e).dataAs<app::GetCardCompleteData>()) {
        ++(r->value ? sorted : dealt);
      }
    });
    table->addEventListener(app::Events::OUT_MAX_TIMER, [this](platform::Event&) { ++outMaxTimer; });
    table->continueInitialize();
    table->userJoinRoom(player(OWN, "我", ownSeat));
    if (!alone) {
      table->userJoinRoom(player(7, "甲", (ownSeat + 1) % 3));
      table->userJoinRoom(player(8, "乙", (ownSeat + 2) % 3));
    }
  }

  app::PlayerView& seat(int pos) { return *table->playerContain()[static_cast<std::size_t>(pos)]; }
  app::PlayerView& bottom() { return seat(0); }
  std::vector<std::shared_ptr<app::CardView>> hand(int pos = 0) { return seat(pos).handCards(); }
  std::vector<int> ids(int pos = 0) {
    std::vector<int> out;
    for (const auto& card : hand(pos)) out.push_back(card->_id_t);
    return out;
  }
  int visibleCount(int pos = 0) {
    int n = 0;
    for (const auto& card : hand(pos)) n += card->visible() ? 1 : 0;
    return n;
  }
  // The bottom hand dealt and sorted, operable.
  void dealBottom(const std::vector<int>& cards) { bottom().pushCard(cards); }
  // The centre of a card on the stage.
  static platform::Point centre(const app::CardView& card) { return card.boundsIn(nullptr).centre(); }
  void press(platform::Point p) {
    stage->pointerMove(p);
    stage->pointerDown(p);
  }
  void release(platform::Point p) {
    stage->pointerMove(p);
    stage->pointerUp(p);
  }
  std::vector<app::SendRequest> sentOf(int command, int sub) const {
    std::vector<app::SendRequest> out;
    for (const auto& r : sent) {
      if (r.command == command && r.subCommand == sub) out.push_back(r);
    }
    return out;
  }
};

}  // namespace testsupport
