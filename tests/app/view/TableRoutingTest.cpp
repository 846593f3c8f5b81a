/*
 * Feeds server messages and raised events into the main view and checks what reaches the table,
 * its seats, the windows and the tip layer. Each test calls start() before it joins players,
 * receives or raises, because start() creates the view that takes them. Players are listed first,
 * then message 3/1, the desk snapshot, picks those at the own player's desk and opens the table.
 * Seat actions then go in through act(), while game messages and snapshots end in the scripted
 * controller, whose log is table->handled, and requests to the server collect in sent.
 */
#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <algorithm>

#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/single/FightData.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/FightView.h"
#include "app/view/fight/PlayerHeadView.h"
#include "app/view/fight/PlayerView.h"
#include "app/view/hall/HallView.h"
#include "app/view/hall/TableListView.h"
#include "app/view/windows/AbstractWindowsView.h"
#include "app/view/windows/WindowsCommonListView.h"
#include "tests/app/view/ViewFixture.h"

namespace app {
namespace {

// An only-one window named as the result window.
class ResultWindow : public AbstractWindowsView {
 public:
  // The name is what GetWindow and CLOSE_WINDOW find the window by in the tests below, so it must
  // stay "gameEndView".
  static std::shared_ptr<ResultWindow> create(platform::Scope& owner) {
    auto w = std::make_shared<ResultWindow>(owner);
    w->setWindowName("gameEndView");
    w->build();
    return w;
  }
  explicit ResultWindow(platform::Scope& owner) : AbstractWindowsView(owner, true, true, false, false) {}
};

// Both accessors go through the view and so need start() first; seatOf gives null for a player the
// table does not show, which several tests rely on.
class TableRoutingTest : public testsupport::ViewFixture {
 protected:
  FightView& fight() { return *view->fightView(); }
  std::shared_ptr<PlayerView> seatOf(int id) { return fight().getPlayerFromId(id); }

  // The own player and two others at table 3, the own player on chair 1; then the desk snapshot opens it.
  void seatedAtTable(int ownStatus = 1) {
    // The statuses differ on purpose: 7 is ready (2), 8 only watches (3) and 9 sits at another
    // desk, so one snapshot covers a shown seat and two players who must be left out.
    join({.id = 7, .nick = "乙", .desk = 3, .chair = 2, .status = 2});
    join({.id = 8, .nick = "丙", .desk = 3, .chair = 0, .status = 3});
    join({.id = 9, .nick = "丁", .desk = 4, .chair = 0, .status = 1});
    // The own record is the one sent with 1 as its last argument. It comes last here, so the
    // others are already listed when the own player gets its desk.
    join({.id = OWN, .nick = "我", .desk = 3, .chair = 1, .status = ownStatus}, 1);
    receive(3, 1, 0);
  }
};

TEST_F(TableRoutingTest, TheDeskSnapshotOpensTheTableWithThePlayersOfTheDesk) {
  room->_cameraPort = 10009;
  start();
  FightData::instance()->_isUserAgreeCamera = true;
  seatedAtTable();
  EXPECT_TRUE(view->isTableShown());
  ASSERT_NE(FightData::instance()->_downUserInfo, nullptr);
  EXPECT_EQ(FightData::instance()->_downUserInfo->_chrId, OWN);
  EXPECT_NE(FightData::instance()->_downUserInfo, listed(OWN)) << "the table gets a copy";
  ASSERT_NE(seatOf(OWN), nullptr);
  // Positions count chairs onward from the bottom player: with the own player on chair 1, chair 1
  // gives 0 and chair 2 gives 1.
  EXPECT_EQ(seatOf(OWN)->pos(), 0);
  ASSERT_NE(seatOf(7), nullptr);
  EXPECT_EQ(seatOf(7)->pos(), 1) << "the next seat after the bottom one is at the upper right";
  EXPECT_TRUE(seatOf(7)->isReady());
  EXPECT_EQ(seatOf(7)->countSeconds(), 0) << "a ready player's countdown does not run";
  EXPECT_EQ(seatOf(8), nullptr) << "watchers are not shown";
  EXPECT_EQ(seatOf(9), nullptr) << "another table";
  EXPECT_TRUE(seatOf(OWN)->headView()->isOpen());
  EXPECT_TRUE(table->handled.empty()) << "an empty snapshot restores no hand";
}

// The own player watches (status 3) from chair 2, where player 7 plays, so 7 becomes the bottom
// player. Positions wrap round the three chairs: from chair 2 the next is chair 0, which puts
// player 6 at position 1.
TEST_F(TableRoutingTest, AWatcherSeesTheWatchedPlayerAtTheBottomAndNotItself) {
  start();
  join({.id = 7, .nick = "乙", .desk = 3, .chair = 2, .status = 5});
  join({.id = 6, .nick = "甲", .desk = 3, .chair = 0, .status = 5});
  join({.id = OWN, .nick = "我", .desk = 3, .chair = 2, .status = 3}, 1);
  receive(3, 1, 1, testsupport::deskSnapshot(2));
  ASSERT_NE(FightData::instance()->_downUserInfo, nullptr);
  EXPECT_EQ(FightData::instance()->_downUserInfo->_chrId, 7);
  EXPECT_EQ(seatOf(7)->pos(), 0);
  EXPECT_EQ(seatOf(6)->pos(), 1);
  EXPECT_EQ(seatOf(OWN), nullptr);
  // The number is the snapshot's gameState as the scripted controller logs it, so this also proves
  // the snapshot was handed over exactly once.
  EXPECT_EQ(table->handled, std::vector<std::string>{"reconnect:2"});
}

// One payload has a bad hand count and two have other lengths. Each must be dropped whole: one
// diagnostic line, no table, no bottom player and nothing passed to the controller.
TEST_F(TableRoutingTest, ASnapshotTheReaderRefusesOpensNoTable) {
  start();
  join({.id = OWN, .nick = "我", .desk = 3, .chair = 0, .status = 5}, 1);
  std::vector<std::uint8_t> hostile = testsupport::deskSnapshot(1);
  hostile[8] = 21;  // the first seat's hand holds 21 cards
  for (const auto& payload : {hostile, std::vector<std::uint8_t>(1439, 0), std::vector<std::uint8_t>(12, 0)}) {
    // Capturing starts afresh for each payload, so the count of one line applies to that payload
    // alone.
    testsupport::captureDiagnostics();
    receive(3, 1, 0, payload);
    const std::string log = testsupport::capturedDiagnostics();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_FALSE(view->isTableShown());
    EXPECT_EQ(FightData::instance()->_downUserInfo, nullptr);
    EXPECT_TRUE(table->handled.empty());
  }
  // A good snapshot afterwards still opens the table, so a refused one leaves no state behind that
  // blocks the next.
  receive(3, 1, 0, testsupport::deskSnapshot(0));
  EXPECT_TRUE(view->isTableShown());
  EXPECT_EQ(table->handled, std::vector<std::string>{"reconnect:0"});
}

// The own player watches chair 2 but nobody is listed as playing there, so there is no player to
// put at the bottom and the table must stay closed.
TEST_F(TableRoutingTest, ASnapshotWithoutItsBottomPlayerIsDropped) {
  start();
  join({.id = OWN, .nick = "我", .desk = 3, .chair = 2, .status = 3}, 1);
  receive(3, 1, 1);
  EXPECT_FALSE(view->isTableShown());
  EXPECT_EQ(FightData::instance()->_downUserInfo, nullptr);
}

// Player 10 is listed without a desk, then takes chair 0 of table 3 through action 1. The later
// actions each change one thing at that seat: 4 makes it ready, 5 and 6 show and hide the cut
// link, and 2 empties it.
TEST_F(TableRoutingTest, SeatActionsAtTheShownTableReachItsSeats) {
  start();
  seatedAtTable();
  join({.id = 10, .nick = "戊"});
  act(10, 1, 3, 0);
  ASSERT_NE(seatOf(10), nullptr);
  EXPECT_EQ(seatOf(10)->countSeconds(), 15) << "a 15-second ready countdown";
  act(10, 4, 3, 0);
  EXPECT_TRUE(seatOf(10)->isReady());
  act(10, 5, 3, 0);
  EXPECT_TRUE(seatOf(10)->netCutShown());
  act(10, 6, 3, 0);
  EXPECT_FALSE(seatOf(10)->netCutShown());
  act(10, 2, 3, 0);
  EXPECT_EQ(seatOf(10), nullptr);
  EXPECT_TRUE(view->isTableShown()) << "another player's stand-up keeps the table";
  // At another table nothing reaches the seats.
  act(9, 4, 4, 0);
  EXPECT_EQ(seatOf(9), nullptr);
}

// Message 2/6 marks table 3 as playing before the ready action arrives. The room's list still
// records status 2, but the seat must not show the mark in the middle of a hand.
TEST_F(TableRoutingTest, ReadyAtAPlayingTableShowsNoReadyMark) {
  start();
  seatedAtTable();
  join({.id = 10, .nick = "戊"});
  act(10, 1, 3, 0);
  receive(2, 6, 3);
  act(10, 4, 3, 0);
  EXPECT_FALSE(seatOf(10)->isReady());
  EXPECT_EQ(listed(10)->_statue, 2);
}

// One stand-up has to clear four places: the shown table, the open result window, the chair in the
// hall's table list and the player's status in the room's list.
TEST_F(TableRoutingTest, TheOwnStandUpLeavesTheTableAndClosesTheResultWindow) {
  start(2);
  seatedAtTable();
  view->windows()->AddView(ResultWindow::create(view->windows()->scope()));
  act(OWN, 2, 3, 1);
  EXPECT_FALSE(view->isTableShown());
  EXPECT_EQ(view->windows()->GetWindow("gameEndView"), nullptr);
  EXPECT_EQ(tables().getTableStatusByID(3)->getChairUserInfo(1), nullptr);
  EXPECT_EQ(listed(OWN)->_statue, 0);
}

TEST_F(TableRoutingTest, BeingRemovedByTheCreatorLeavesTheTable) {
  start(2);
  seatedAtTable();
  // The action carries player id 0, so the player concerned is found by the chair: chair 1 of
  // table 3 holds the own player.
  act(0, 7, 3, 1);
  EXPECT_FALSE(view->isTableShown());
  EXPECT_EQ(listed(OWN)->_statue, 0);
  // An empty chair: nothing happens.
  act(0, 7, 3, 1);
  EXPECT_FALSE(view->isTableShown());
}

TEST_F(TableRoutingTest, AHandStartClosesTheResultWindowAndResetsTheTable) {
  start();
  seatedAtTable();
  view->windows()->AddView(ResultWindow::create(view->windows()->scope()));
  // Input is switched off first; otherwise the later check on mouseChildren would pass without any
  // reset.
  view->setTableInput(false);
  receive(4, 100);
  EXPECT_EQ(view->windows()->GetWindow("gameEndView"), nullptr);
  EXPECT_TRUE(fight().mouseChildren()) << "the reset gives the table its input back";
  EXPECT_EQ(table->handled, std::vector<std::string>{"4/100"});
}

TEST_F(TableRoutingTest, ScoreUpdatesReachTheShownTable) {
  start();
  seatedAtTable();
  receive(2, 8, 0, testsupport::recordResult(7, 30, 1, 0, 0, 0));
  // Read from the seat's own playerData instead of listed(7), so the check fails if the update
  // stops at the room's list.
  EXPECT_EQ(seatOf(7)->playerData()->curGold(), 30);
  EXPECT_EQ(seatOf(7)->playerData()->_winCount, 11);
}

TEST_F(TableRoutingTest, TheResultWindowsContinueResetsAndSendsReady) {
  start();
  seatedAtTable();
  // Drops what joining and opening the table may have sent, so the count of one below belongs to
  // the continue alone.
  sent.clear();
  app::raise(*view, Events::GAME_END_CLOSE, GameEndCloseData{true});
  ASSERT_EQ(sent.size(), 1u);
  // The items are the player, action 4 (ready), table 3 and chair 1.
  EXPECT_EQ(numbers(sent[0]), (std::vector<std::int64_t>{OWN, 4, 3, 1}));
  // Closing with false must not send ready, so the count stays at one.
  app::raise(*view, Events::GAME_END_CLOSE, GameEndCloseData{false});
  EXPECT_EQ(sent.size(), 1u);
  fight().operateBtnList()->showVulOperate(true);
  app::raise(*view, Events::EAT_SELECT);
  EXPECT_FALSE(fight().operateBtnList()->vulOperateShown());
}

TEST_F(TableRoutingTest, CloseWindowAndShowTipReachTheirControls) {
  start();
  view->windows()->AddView(ResultWindow::create(view->windows()->scope()));
  app::raise(*view, Events::CLOSE_WINDOW, WindowNameData{"gameEndView"});
  EXPECT_TRUE(view->windows()->windowNames().empty());
  // The tip gets a target that is already in the view, so it has a place on the screen to stand
  // at.
  const auto target = testsupport::panel("head", 50, 50, 0);
  view->addChild(target);
  app::raise(*view, Events::SHOW_TIP, TipData{"提示", 0.8, target});
  const auto tipLayer = view->getChildByName("tipLayer");
  ASSERT_NE(tipLayer, nullptr);
  EXPECT_TRUE(tipLayer->visible());
  app::raise(*view, Events::SHOW_TIP, TipData{"", 0.8, target});
  EXPECT_FALSE(tipLayer->visible());
}

TEST_F(TableRoutingTest, TheLayersStandInOrderWithTheTableHidden) {
  start();
  std::vector<std::string> order;
  for (const auto& child : view->children()) {
    order.push_back(child->name());
  }
  // Children run from back to front: windows cover the table, tips cover windows and the loading
  // view covers everything. The fight view is present from the start and only hidden, so opening a
  // table does not change this order.
  EXPECT_EQ(order, (std::vector<std::string>{"hallView", "fightView", "windows", "tipLayer", "loadingView"}));
  EXPECT_FALSE(view->isTableShown());
}

}  // namespace
}  // namespace app
