/*
 * Checks when a view handles an incoming message: at once while the table is free, later while the
 * table is busy or the layers are not built, and not at all after dispose. The tests feed packets
 * through the fixture and read the table's list of handled messages, the view's queue and the
 * player records. Setting isBusying(true) opens a busy phase; handleSaveAct() ends it and sets off
 * the drain, so waiting messages run inside that call. Timed phases end only when the test
 * advances the loop.
 */
#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include "app/event/Events.h"
#include "app/view/View.h"
#include "app/view/fight/FightView.h"
#include "tests/app/view/ViewFixture.h"

namespace app {
namespace {

using testsupport::Player;

class QueueTest : public testsupport::ViewFixture {
 protected:
  // The deal: a hand start keeps the table busy for 600 ms.
  void dealOnHandStart() {
    // The busy mark is set while 4/100 is still being handled, so the very next message already
    // has to wait. The timer sits in the view's scope, so disposing the view drops it.
    table->onMessage = [this](const SocketData& data) {
      if (data.subCommand == 100) {
        table->isBusying(true);
        view->scope().callLater(loop, 600, [this] { table->handleSaveAct(); });
      }
    };
  }
};

TEST_F(QueueTest, MessagesThatArriveDuringABusyPhaseWaitThenRunInOrder) {
  start();
  dealOnHandStart();
  join({.id = OWN, .nick = "我"}, 1);
  receive(4, 100);
  join({.id = 2, .nick = "乙"});
  receive(4, 80);
  act(2, 1, 0, 1);
  receive(4, 81);
  EXPECT_EQ(table->handled, std::vector<std::string>{"4/100"});
  // 4/100 ran at once and opened the phase; the join, 4/80, the seat action and 4/81 wait.
  EXPECT_EQ(view->queue().size(), 4u);
  EXPECT_EQ(listed(2), nullptr) << "room messages wait behind a busy table too";
  loop.advance(599);
  EXPECT_EQ(view->queue().size(), 4u);
  loop.advance(1);
  EXPECT_TRUE(view->queue().empty());
  EXPECT_EQ(table->handled, (std::vector<std::string>{"4/100", "4/80", "4/81"}));
  ASSERT_NE(listed(2), nullptr);
  // Status 1 shows the order held for room messages: the seat action needs the record that the
  // join before it creates.
  EXPECT_EQ(listed(2)->_statue, 1);
}

TEST_F(QueueTest, TheDrainStopsWhenTheTableGoesBusyAgain) {
  start();
  dealOnHandStart();
  receive(4, 100);
  receive(4, 80);
  receive(4, 100);
  receive(4, 81);
  // The first drain handles 4/80 and then 4/100, which opens a new 600 ms phase, so 4/81 stays
  // queued until the second advance.
  loop.advance(600);
  EXPECT_EQ(table->handled, (std::vector<std::string>{"4/100", "4/80", "4/100"}));
  EXPECT_EQ(view->queue().size(), 1u);
  loop.advance(600);
  EXPECT_EQ(table->handled.back(), "4/81");
}

TEST_F(QueueTest, AGameMessageWithoutAShownTableIsDroppedAndAHandStartShowsTheTableFirst) {
  start();
  receive(4, 80);
  EXPECT_TRUE(table->handled.empty());
  EXPECT_TRUE(view->queue().empty());
  EXPECT_FALSE(view->isTableShown());
  receive(3, 255, 65537, {1, 2, 3});
  EXPECT_TRUE(view->queue().empty());
  bool shownWhenHandled = false;
  table->onMessage = [&](const SocketData&) { shownWhenHandled = view->isTableShown(); };
  receive(4, 100);
  EXPECT_TRUE(shownWhenHandled);
  EXPECT_EQ(table->handled, std::vector<std::string>{"4/100"});
}

TEST_F(QueueTest, ABusyingOverRaisedWhileAMessageIsHandledLetsTheRunningDrainGoOn) {
  start();
  receive(4, 100);
  int running = 0;
  int deepest = 0;
  // The counter rises on entry and falls on exit, so a drain started from inside a handler would
  // push deepest to 2.
  table->onMessage = [&](const SocketData& data) {
    ++running;
    deepest = std::max(deepest, running);
    if (data.subCommand == 81) {
      table->isBusying(true);
      table->handleSaveAct();  // a phase that ends at once
    }
    --running;
  };
  table->isBusying(true);
  receive(4, 81);
  receive(4, 80);
  receive(4, 82);
  table->handleSaveAct();
  EXPECT_EQ(table->handled, (std::vector<std::string>{"4/100", "4/81", "4/80", "4/82"}));
  EXPECT_EQ(deepest, 1) << "no second drain inside the first";
  EXPECT_TRUE(view->queue().empty());
}

TEST_F(QueueTest, ARunningHandRestoredAtOnceIsHandledOnceAndTheNextMessageRightAfter) {
  start();
  join({.id = OWN, .nick = "我", .desk = 3, .chair = 0, .status = 5}, 1);
  join({.id = 2, .nick = "乙", .desk = 3, .chair = 1, .status = 5});
  // The busy phase opens and ends inside the restoring itself, so the snapshot must not be handled
  // again and 4/80 must find a free table.
  table->onReconnect = [this] {
    table->isBusying(true);
    table->handleSaveAct();
  };
  receive(3, 1, 0, testsupport::deskSnapshot(1));
  receive(4, 80);
  EXPECT_EQ(table->handled, (std::vector<std::string>{"reconnect:1", "4/80"}));
}

TEST_F(QueueTest, TheDrainStopsAtOnceWhenTheModuleIsDisposedDuringAHandling) {
  start(1);
  join({.id = OWN, .nick = "我"}, 1);
  join({.id = 2, .nick = "乙", .desk = 5, .chair = 1, .status = 1});
  main->addEventListener(Events::QUIT_GAME, [this](platform::Event&) { view->dispose(); });
  // Without the busy phase the stand-up would dispose the view at once, and nothing would be left
  // in the queue behind it.
  table->isBusying(true);
  act(2, 2, 5, 1);  // another player's stand-up in an automatic-matching room: the module leaves
  join({.id = 3, .nick = "丙"});
  receive(4, 100);
  table->handleSaveAct();
  EXPECT_TRUE(view->isDisposed());
  EXPECT_EQ(raised, std::vector<std::string>{"QUIT_GAME"});
  EXPECT_EQ(listed(3), nullptr);
  EXPECT_TRUE(table->handled.empty());
  EXPECT_TRUE(view->queue().empty());
  receive(2, 2, 0, testsupport::playerRecord({.id = 4}));
  EXPECT_EQ(listed(4), nullptr);
}

TEST_F(QueueTest, PacketsWaitUntilTheLayersAreBuilt) {
  room->_roomType = 0;
  ConstData::instance()->_roomInfo = room;
  // Created but without showList(), so the layers do not exist yet and even a room message has to
  // wait.
  view = View::create(scope, &loop);
  view->handleGetData(testsupport::message(2, 2, 0, testsupport::playerRecord({.id = 9, .nick = "早"})));
  EXPECT_EQ(view->queue().size(), 1u);
  EXPECT_EQ(listed(9), nullptr);
  view->showList();
  EXPECT_TRUE(view->queue().empty());
  EXPECT_NE(listed(9), nullptr);
}

TEST_F(QueueTest, TheViewsTimersAreCountedInItsOwnersScopeUntilItIsDisposed) {
  platform::Scope owner;
  const auto owned = View::create(owner, &loop);
  owned->scope().callLater(loop, 1000, [] {});
  EXPECT_EQ(owner.liveCount(), 1u) << "the module's unload check sees what the view still holds";
  owned->dispose();
  EXPECT_EQ(owner.liveCount(), 0u);
}

TEST_F(QueueTest, AMessageShorterThanItsLayoutIsDroppedAndTheQueueGoesOn) {
  start();
  testsupport::captureDiagnostics();
  // A seat action takes 16 bytes, so these three are too few; the 2/8 after it has no payload at
  // all.
  receive(2, 3, 0, {1, 2, 3});
  receive(2, 8, 0, {});
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_NE(log.find("2/3"), std::string::npos);
  join({.id = 5, .nick = "戊"});
  EXPECT_NE(listed(5), nullptr);
}

}  // namespace
}  // namespace app
