// The play controller's busy phases on the manual clock: how long each holds the message queue, and that the
// messages that wait behind it run in order when it ends.
#include <gtest/gtest.h>

#include "tests/app/control/fight/TableFixture.h"

namespace app {
namespace {

using testsupport::bankerHand;

class FightVideoTimingTest : public testsupport::TableFixture {
 protected:
  // Advances until the phase ends, at most `limit` ms; the time it took.
  int busyFor(int limit = 10000) {
    // Stepping 1 ms at a time makes the result the exact time left in the phase from this call on,
    // so time a test has already advanced is not in it. A result equal to the limit can mean that
    // the phase is still running.
    int elapsed = 0;
    while (control().isBusying() && elapsed < limit) {
      loop.advance(1);
      ++elapsed;
    }
    return elapsed;
  }
  // Room messages (a score update, a player who leaves the room) and a game message wait behind the phase,
  // then run in arrival order.
  void queueBehind() {
    join({.id = 99, .nick = "客"});
    // Read before the score update is sent: when no phase is running the message takes effect
    // inside receive, and a later read would already hold the new count.
    wins_ = listed(LEFT)->_winCount;
    receive(2, 8, 0, testsupport::recordResult(LEFT, 5, 1, 0, 0, 0));
    receive(2, 5, 0, testsupport::Payload().dword(99).bytes());
    // The seat is read at this moment, so a test that changes turnSeat_ has to do it before
    // calling queueBehind.
    game(80, testsupport::turnRecord(turnSeat_));
  }
  // Call this as soon as the phase has ended, without moving the clock on, because the countdown
  // is compared with an exact number of seconds.
  void expectRanInOrder() {
    EXPECT_TRUE(view->queue().empty());
    EXPECT_EQ(listed(99), nullptr) << "the leave ran";
    EXPECT_EQ(listed(LEFT)->_winCount, wins_ + 1) << "the room message ran";
    // In the result window test the window puts 15 on the seats, so 14 here shows that the turn
    // ran after the window had opened, not before.
    EXPECT_EQ(seat(fight().getUserChrId(turnSeat_)).countSeconds(), 14) << "then the turn";
  }

  int wins_ = 0;
  // Must name a seat with a player, as expectRanInOrder looks the countdown up through the player
  // sitting there. Seat 2 is where LEFT sits.
  int turnSeat_ = 2;
};

TEST_F(FightVideoTimingTest, TheDealOfATwentyCardBottomHandHoldsTheQueueFor1800Ms) {
  openTable();
  game(100, testsupport::gameBegin(OWN_SEAT, bankerHand()));
  game(80, testsupport::turnRecord(OWN_SEAT));
  EXPECT_TRUE(control().isBusying());
  EXPECT_EQ(view->queue().size(), 1u);
  // 1799 and then 1 pin the end of the deal to the millisecond: the turn must still be queued just
  // before it and gone at it.
  loop.advance(1799);
  EXPECT_TRUE(control().isBusying());
  EXPECT_EQ(view->queue().size(), 1u);
  loop.advance(1);
  EXPECT_FALSE(control().isBusying());
  EXPECT_TRUE(view->queue().empty());
  // 80 cards less 20 for the banker and 19 for each of the other two leave 22.
  EXPECT_EQ(movie().cardsLeft(), 22);
  EXPECT_EQ(seat(OWN).handCards().size(), 20u);
  EXPECT_EQ(seat(LEFT).handCards().size(), 19u);
  EXPECT_EQ(seat(RIGHT).handCards().size(), 19u);
  EXPECT_TRUE(panel().outBtnShown()) << "the turn waited for the deal";
}

TEST_F(FightVideoTimingTest, AnEmptyBottomListDealsBacksAndTheQueueWaitsForTheThirdSort) {
  openTable();
  // Seat 2 is the banker here, so LEFT gets the twentieth card and the own hand has 19, the
  // reverse of the test above.
  game(100, testsupport::gameBegin(2, {}));
  queueBehind();
  EXPECT_EQ(busyFor(), 1800) << "the banker upper right holds 20";
  expectRanInOrder();
  EXPECT_EQ(seat(OWN).handCards().size(), 19u);
  EXPECT_EQ(seat(LEFT).handCards().size(), 20u);
  EXPECT_EQ(movie().cardsLeft(), 22);
  EXPECT_TRUE(panel().tuoGuanBtnShown());
  EXPECT_EQ(data()._gameStatus, 5);
}

TEST_F(FightVideoTimingTest, ADealWithAnEmptyChairReportsItAndEndsAfterTheOtherTwoHands) {
  openTable();
  act(RIGHT, 2, 3, 0);
  // Makes sure that the chair is really empty before the deal; otherwise the missing report
  // further down would be blamed on the deal.
  ASSERT_EQ(fight().getPlayerFromId(RIGHT), nullptr);
  game(100, testsupport::gameBegin(OWN_SEAT, bankerHand()));
  // A kick waits behind the deal too.
  act(LEFT, 7, 3, 2);
  EXPECT_NE(fight().getPlayerFromId(LEFT), nullptr);
  EXPECT_EQ(busyFor(), 1800);
  EXPECT_EQ(fight().getPlayerFromId(LEFT), nullptr) << "then the kick ran";
  ASSERT_EQ(reports.size(), 1u);
  // rfind with position 0 matches at the start of the text or not at all, so this compares the
  // beginning of the report and leaves open what follows the last comma.
  EXPECT_EQ(reports[0].rfind("收到服务器消息：发牌。但在客户端找不到该用户.btSeat=0,cardListArr=-1,", 0), 0u)
      << reports[0];
  // The empty chair takes nothing from the pile: 20 for the banker and 19 for LEFT make 39, which
  // leaves 41.
  EXPECT_EQ(movie().cardsLeft(), 80 - 39);
}

TEST_F(FightVideoTimingTest, ADealThatStartsNoHandEndsItsPhaseWhenTheBannerHasLanded) {
  startTable();
  join({.id = LEFT, .nick = "乙", .desk = 5, .chair = 2, .status = 1});
  // A hand start opens the table before any snapshot placed a player: nobody to deal to.
  game(100, testsupport::gameBegin(0, bankerHand()));
  receive(2, 8, 0, testsupport::recordResult(LEFT, 5, 0, 1, 0, 0));
  // With no hand to deal, the phase is 1000 ms instead of the 1800 ms of the deals above.
  EXPECT_EQ(busyFor(), 1000);
  EXPECT_TRUE(view->queue().empty());
  EXPECT_EQ(reports.size(), 3u) << "no seat to deal to, three times";
}

TEST_F(FightVideoTimingTest, ATurnUpHoldsTheQueue300MsAndItsFaceWaitsForThePrompt) {
  openTable();
  dealt(bankerHand());
  game(115, testsupport::animationRecord(2, 6, 2));
  queueBehind();
  // The pile drops from 22 to 21 as soon as the record arrives, while the phase is still running.
  EXPECT_EQ(movie().cardsLeft(), 21);
  EXPECT_EQ(busyFor(), 300);
  expectRanInOrder();
  // The turn sent by queueBehind has already run here, so a plain turn does not settle the turned
  // card. The prompt below does, and that is also when the face appears.
  EXPECT_TRUE(control().getCardOb().has_value()) << "a turn leaves the turned card pending";
  EXPECT_EQ(shownCard(LEFT), -2) << "its face is not shown yet";
  game(111, testsupport::turnRecord(OWN_SEAT, 2));
  EXPECT_FALSE(control().getCardOb().has_value());
  EXPECT_EQ(shownCard(LEFT), 6);
  EXPECT_TRUE(shownGlows(LEFT));
  // The sound's number is the card id plus one: id 6 plays 7, as id 3 plays 4 in the test of a
  // played card.
  EXPECT_TRUE(played("/n/cardType/7")) << "spoken in the seat's voice";
  EXPECT_TRUE(panel().vulOperateShown());
  EXPECT_FALSE(fight().userTimeView()->isRunning()) << "the prompt stops the common countdown";
  // Nobody claims: the shown card goes to the discards at once, nothing is pending any more.
  game(115, testsupport::animationRecord(2, 6, 4));
  // No phase this time, because the prompt has already revealed the card. The next test discards
  // the same card while it is still pending and gets a phase of 1000 ms.
  EXPECT_FALSE(control().isBusying());
  EXPECT_EQ(discards(LEFT), "小七。");
}

TEST_F(FightVideoTimingTest, ADiscardOfAPendingTurnedCardShowsItThenDiscardsAt500AndHoldsUntil1000) {
  openTable();
  dealt(bankerHand());
  game(115, testsupport::animationRecord(2, 6, 2));
  loop.advance(300);
  // Sent with no prompt in between, so the turned card is still pending and has to be shown before
  // it can be discarded.
  game(115, testsupport::animationRecord(2, 6, 4));
  queueBehind();
  EXPECT_EQ(shownCard(LEFT), 6) << "revealed at once";
  loop.advance(499);
  EXPECT_TRUE(discards(LEFT).empty());
  loop.advance(1);
  EXPECT_EQ(discards(LEFT), "小七。");
  EXPECT_TRUE(control().isBusying());
  // 500 ms have already been advanced above, so another 500 make the 1000 ms in all.
  EXPECT_EQ(busyFor(), 500);
  expectRanInOrder();
}

TEST_F(FightVideoTimingTest, APlayedCardIsNeverBusy) {
  openTable();
  dealt(bankerHand());
  game(80, testsupport::turnRecord(OWN_SEAT));
  game(115, testsupport::animationRecord(OWN_SEAT, 3, 3));
  EXPECT_FALSE(control().isBusying());
  queueBehind();
  // No clock advance comes between queueing and checking: with no phase to wait for, the messages
  // must have run as they arrived.
  expectRanInOrder();
  EXPECT_EQ(shownCard(OWN), 3);
  EXPECT_FALSE(shownGlows(OWN));
  EXPECT_EQ(seat(OWN).handCards().size(), 19u);
  EXPECT_TRUE(seat(OWN).canOperate());
  EXPECT_FALSE(panel().outBtnShown());
  EXPECT_EQ(data()._prevOutCard, 3);
  EXPECT_EQ(data()._prevOutCardUserBtSeat, OWN_SEAT);
  EXPECT_TRUE(played("/n/cardType/4"));
}

// One row of the table below: the winner's seat as sent, whether a player still sits there, the
// length of the phase in ms, and the sound expected. The window and the sound vary separately: a
// winner in seat 2 who is not shown has the 4500 ms of a drawn hand but the gameEnd sound.
struct ResultTiming {
  int huBtSeat;
  bool winnerShown;
  int window;
  const char* sound;
};

class ResultWindowTiming : public FightVideoTimingTest, public testing::WithParamInterface<ResultTiming> {};

TEST_P(ResultWindowTiming, TheResultWindowOpensAfterItsDelayAndTheQueueWaitsForIt) {
  const ResultTiming c = GetParam();
  openTable();
  dealt(bankerHand());
  if (!c.winnerShown) {
    // LEFT gives up seat 2 but stays in the room list, which queueBehind needs for the win count.
    // The queued turn moves to seat 0, since seat 2 no longer has a player.
    act(LEFT, 2, 3, 2);
    turnSeat_ = 0;
  }
  testsupport::GameEnd end;
  end.huBtSeat = c.huBtSeat;
  end.huCards = {3, 0, {10, 11, 12}};
  end.points = {-6, 12, -6};
  end.hands[0] = std::vector<std::int32_t>(16, 5);
  end.hands[2] = std::vector<std::int32_t>(13, 8);
  game(104, testsupport::gameEnd(end));
  queueBehind();
  // The status changes when the message arrives, not when the window opens.
  EXPECT_EQ(data()._gameStatus, 6);
  EXPECT_EQ(busyFor(), c.window);
  EXPECT_EQ(windows, std::vector<std::string>{"gameEnd"});
  EXPECT_TRUE(played(std::string("/") + c.sound));
  // Exactly one of the two sounds may play. The std::string makes this a comparison of text; two
  // const char pointers would be compared by address.
  EXPECT_FALSE(played(c.sound == std::string("gameEnd") ? "/huanzuan" : "/gameEnd"));
  expectRanInOrder();
  EXPECT_EQ(seat(OWN).countSeconds(), 15) << "every seat counts down from 15 at the result window";
}

INSTANTIATE_TEST_SUITE_P(
    ByWinner, ResultWindowTiming,
    testing::Values(ResultTiming{1, true, 5000, "gameEnd"}, ResultTiming{-1, true, 4500, "huanzuan"},
                    ResultTiming{-2, true, 2000, "huanzuan"},
                    // A winner the table does not show: a drawn hand's timing.
                    ResultTiming{2, false, 4500, "gameEnd"},
                    // Any other seat number ends without the reveal.
                    ResultTiming{7, true, 2000, "huanzuan"}, ResultTiming{-9, true, 2000, "huanzuan"}),
    [](const auto& param) {
      const auto& c = param.param;
      // A gtest parameter name may hold only letters, digits and underscores, so the minus sign is
      // spelled out: -1 gives SeatMinus1, and seat 2 without its player gives Seat2NotShown.
      const std::string seat = c.huBtSeat < 0 ? "Minus" + std::to_string(-c.huBtSeat) : std::to_string(c.huBtSeat);
      return "Seat" + seat + (c.winnerShown ? "" : "NotShown");
    });

}  // namespace
}  // namespace app
