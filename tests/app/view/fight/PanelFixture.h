/*
 * Builds a complete table view for a test and gives it a player's hands: taps go through the
 * stage, time moves only through the loop and its manual clock. SetUp() fills the singletons
 * first, then creates the table, attaches the recorders to its parent and seats the own player;
 * TearDown() undoes this in the opposite direction. Tests reach parts of the panel by name and
 * open claims with prompt(). Everything the table sends or raises ends up in the lists inherited
 * from RaisedEvents.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/SendRequest.h"
#include "app/event/WindowEvents.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/MineData.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/FightView.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Stage.h"
#include "tests/app/event/RaisedEvents.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"
#include "tests/app/view/ViewFixture.h"

namespace testsupport {

// The table view on the built art, on a stage and a manual clock, with the own player 4242 at seat 1 of
// table 3 shown at the bottom; what the table raises is recorded in its parent.
class PanelFixture : public ::testing::Test, protected RaisedEvents {
 protected:
  // The three ids differ from each other and from 0, so a request with two of them swapped doesn't
  // pass a comparison.
  static constexpr int OWN = 4242;
  static constexpr int SEAT = 1;
  static constexpr int DESK = 3;

  // Declared before the loop, which is built on it and must be destroyed first.
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  FakeArt art;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<platform::Sprite> parent = std::make_shared<platform::Sprite>();
  std::shared_ptr<app::RoomInfo> room = std::make_shared<app::RoomInfo>();
  std::shared_ptr<app::UserInfo> own = std::make_shared<app::UserInfo>();
  // Stays null when the art is missing and the test is skipped.
  std::shared_ptr<app::FightView> fight;

  void SetUp() override {
    // The skip leaves SetUp() at once, but TearDown() still runs, which is why it checks the table
    // for null. A derived SetUp() has to ask IsSkipped() before going on.
    if (!art.loaded) {
      GTEST_SKIP() << "the art is not built";
    }
    own->_chrId = OWN;
    own->_btPlayOrd = SEAT;
    own->_desk = DESK;
    own->_nikeName = "我";
    app::MineData::instance()->_userInfo = own;
    app::ConstData::instance()->_roomInfo = room;
    // The same object as in MineData: the player at the bottom is the own one, so the table isn't
    // a watcher's and shows its panel.
    app::FightData::instance()->_downUserInfo = own;
    fight = app::FightView::create(scope, &loop);
    parent->addChild(fight);
    stage->addChild(parent);
    // Attached to the parent, which the table's events reach by bubbling, and before
    // continueInitialize(), so that nothing raised during the setup is missed. Entries read as the
    // event's name with the detail in brackets, such as CLOSE_WINDOW(eatSelectWindow).
    recordSent(*parent);
    recordDetail<app::OperateOutCardData>(*parent, app::Events::OPERTE_OUT_CARD, [](const auto& d) { return d.type; });
    recordDetail<app::WindowNameData>(*parent, app::Events::CLOSE_WINDOW, [](const auto& d) { return d.namer; });
    recordDetail<app::DebugBugData>(*parent, app::Events::DEBUG_SEND_BUG, [](const auto& d) { return d.value; });
    recordDetail<app::AskRequest>(*parent, app::Events::ASK_ALERT,
                                  [](const auto& d) { return d.type + ":" + d.argOb.text; });
    recordDetail<app::MovieCompleteData>(*parent, app::Events::MOVIE_COMPLETE, [](const auto& d) { return d.type; });
    // This event carries no detail worth comparing, so its bare name is recorded.
    recordType(*parent, app::Events::OUT_MAX_TIMER);
    fight->continueInitialize();
    fight->userJoinRoom(own);
  }

  void TearDown() override {
    if (fight) {
      // The table goes first, while the scope its timers live in and the singletons it reads still
      // exist.
      fight->dispose();
    }
    scope.dispose();
    dropSingletons();
  }

  app::FightOperateBtnList& panel() const { return *fight->operateBtnList(); }
  app::FightData& fightData() const { return *app::FightData::instance(); }
  std::shared_ptr<platform::DisplayObject> claimPart(const char* name) const {
    return std::static_pointer_cast<platform::DisplayObjectContainer>(panel().vulOperateContain())
        ->getChildByName(name);
  }
  // The panel's art is its first child, and the named buttons are inside that art. The settings
  // group is a child of the panel itself and can't be found here.
  std::shared_ptr<platform::DisplayObject> panelPart(const char* name) const {
    const auto& panelArt = std::static_pointer_cast<platform::DisplayObjectContainer>(panel().getChildAt(0));
    return panelArt->getChildByName(name);
  }

  // A press and release at the node's centre, as a player's tap.
  void tap(const std::shared_ptr<platform::DisplayObject>& node) { tapAt(node->boundsIn(nullptr).centre()); }
  // Takes stage coordinates. The stage decides what lies under the point, so a covered or hidden
  // node doesn't get the tap.
  void tapAt(platform::Point p) {
    stage->pointerMove(p);
    stage->pointerDown(p);
    stage->pointerUp(p);
  }

  // A claim prompt for the card of seat 0, its slide run to its end.
  void prompt(const app::FightOperateBtnList::Options& options, int card = 4) {
    // The card and its seat are set before the prompt opens, because the answer is built from
    // them. The card isn't checked, which lets tests pass one outside the deck.
    fightData()._prevOutCard = card;
    fightData()._prevOutCardUserBtSeat = 0;
    panel().showVulOperate(true, options);
    // The slide takes 600 ms and the first tick of the countdown comes after 1000 ms, so the panel
    // is in place with the countdown still at its first number.
    loop.advance(700);
  }

  static std::vector<std::int64_t> numbers(const app::SendRequest& request) { return sentNumbers(request); }
};

}  // namespace testsupport
