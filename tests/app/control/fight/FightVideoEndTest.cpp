// The end of a hand on the real table: the result rows, the reveal of the pile's rest and the hands, the
// hand-size check with its report and 4/119, and that a reset or the table's end cancels every delay.
#include <gtest/gtest.h>

#include "app/model/GameEndUserData.h"
#include "app/model/UserInfo.h"
#include "platform/display/DisplayObjectContainer.h"
#include "tests/app/control/fight/TableFixture.h"

namespace app {
namespace {

using testsupport::bankerHand;

// Runs a hand's end by moving the loop's clock in steps, since the reveal, the pile and the
// closing window each follow a delay. The helpers count what has appeared or been sent so far, so
// a check just before and one just after a deadline fix its time.
class FightVideoEndTest : public testsupport::TableFixture {
 protected:
  // Seats 0 and 2 get 16 and 13 cards, both a multiple of three plus one, so that the hand-size
  // check passes unless a test replaces them. A huBtSeat of -1 is a hand without a winner that is
  // still revealed, and -2 one without the reveal.
  testsupport::GameEnd end(int huBtSeat) {
    testsupport::GameEnd e;
    e.huBtSeat = huBtSeat;
    e.huCards = {3, 0, {10, 11, 12}};
    e.points = {-6, 12, -6};
    e.diPai = {8, 13, 14, 17, 18};
    e.hands[0] = std::vector<std::int32_t>(16, 5);
    e.hands[1] = {2, 3};
    e.hands[2] = std::vector<std::int32_t>(13, 9);
    return e;
  }
  // Returns 0 both before the grid exists and while it is empty.
  int haiDi() {
    const auto grid = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
        movie().container()->getChildByName("haiDiCardContain"));
    return grid ? grid->numChildren() : 0;
  }
  int reFights() const {
    int n = 0;
    for (const auto& r : sent) n += r.command == 4 && r.subCommand == 119 ? 1 : 0;
    return n;
  }
  int titled(const std::string& start) const {
    int n = 0;
    // rfind with position 0 matches only at the start of the title, so this is a prefix test.
    for (const auto& r : autoReports) n += r.title.rfind(start, 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(FightVideoEndTest, AWinShowsTheHuThenLaysThePileOpenAndTurnsTheUpperHandsUp) {
  openTable();
  dealt(bankerHand());
  game(104, testsupport::gameEnd(end(OWN_SEAT)));
  EXPECT_EQ(titled("【庄家(我)发送的战局】"), 1) << "the banker's record, at once";
  EXPECT_EQ(seat(OWN).userTalk()->numChildren(), 1) << "the 胡 bubble";
  EXPECT_NE(movie().container()->getChildByName("hu"), nullptr);
  // With a winner the reveal comes after 1000 ms. The first pile card appears with it and the
  // others follow 300 ms apart, so all five of diPai lie open by 2200 ms.
  loop.advance(999);
  EXPECT_EQ(haiDi(), 0);
  loop.advance(1);
  EXPECT_EQ(haiDi(), 1) << "the first card at once";
  EXPECT_EQ(seat(LEFT).handCards().size(), 13u);
  EXPECT_EQ(seat(LEFT).handCards().front()->_id_t, 9) << "face up";
  EXPECT_EQ(seat(RIGHT).handCards().size(), 16u);
  // The end record lists only two cards for this seat, so 20 shows that the list was not used.
  EXPECT_EQ(seat(OWN).handCards().size(), 20u) << "the bottom hand is not replaced";
  loop.advance(300);
  EXPECT_EQ(haiDi(), 2);
  loop.advance(1200);
  EXPECT_EQ(haiDi(), 5);
  EXPECT_EQ(reFights(), 0) << "16 and 13 cards: whole melds and one";
  EXPECT_EQ(titled("相公战局"), 0);
  loop.advance(3000);
  EXPECT_FALSE(seat(OWN).canOperate()) << "closing takes the hand's input";
  EXPECT_EQ(windows, std::vector<std::string>{"gameEnd"});
}

TEST_F(FightVideoEndTest, TheResultRowsPutTheGainsFirstTheLaterSeatsBeforeTheEarlier) {
  openTable();
  dealt(bankerHand());
  auto e = end(-1);
  // Seats 0 and 2 gain the same amount, so the tie decides their order: seat 2 comes before seat
  // 0, and the loser, seat 1, is last.
  e.points = {5, -10, 5};
  game(104, testsupport::gameEnd(e));
  loop.advance(5000);
  const auto& rows = data()._balanceList;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]._userInfo->_chrId, LEFT);
  EXPECT_EQ(rows[1]._userInfo->_chrId, RIGHT);
  EXPECT_EQ(rows[2]._userInfo->_chrId, OWN);
  EXPECT_EQ(rows[2]._addGold, -10);
  ASSERT_NE(data()._gameEndOb, nullptr);
  EXPECT_EQ(data()._gameEndOb->huBtSeat, -1);
}

struct HandSizeCase {
  int huBtSeat;
  int rightCards;  // seat 0
  int leftCards;   // seat 2
  bool reported;
};

class HandSizeCheck : public FightVideoEndTest, public testing::WithParamInterface<HandSizeCase> {};

// A hand passes if its size leaves 1 when divided by 3: 1, 13, 16 and 19 pass, while 5 leaves 2
// and is reported. The winner's seat is exempt.
TEST_P(HandSizeCheck, ARevealedHandOtherThanTheWinnersMustBeOneMoreThanWholeMelds) {
  const auto c = GetParam();
  openTable();
  dealt(bankerHand());
  auto e = end(c.huBtSeat);
  e.hands[0] = std::vector<std::int32_t>(static_cast<std::size_t>(c.rightCards), 5);
  e.hands[2] = std::vector<std::int32_t>(static_cast<std::size_t>(c.leftCards), 9);
  game(104, testsupport::gameEnd(e));
  // The reveal waits 1000 ms after a win and 500 ms without a winner; stopping 1 ms short proves
  // that the check does not run earlier.
  loop.advance(c.huBtSeat >= 0 ? 999 : 499);
  EXPECT_EQ(reFights(), 0);
  loop.advance(1);
  // Two wrong hands, as in the case of 5 and 5, still cause one request and one report.
  EXPECT_EQ(reFights(), c.reported ? 1 : 0) << "at the reveal, once for the whole table";
  EXPECT_EQ(titled("相公战局("), c.reported ? 1 : 0);
  loop.advance(6000);
  EXPECT_EQ(reFights(), c.reported ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(BySeat, HandSizeCheck,
                         testing::Values(HandSizeCase{1, 16, 13, false}, HandSizeCase{1, 5, 13, true},
                                         HandSizeCase{1, 5, 5, true},
                                         // The winner's own hand is not checked.
                                         HandSizeCase{2, 16, 5, false}, HandSizeCase{-1, 16, 5, true},
                                         HandSizeCase{-1, 1, 19, false}),
                         [](const auto& param) {
                           const auto& c = param.param;
                           // A test name may not contain a minus sign, so -1 is spelled as a word.
                           return (c.huBtSeat < 0 ? std::string("Drawn") : "Winner" + std::to_string(c.huBtSeat)) +
                                  "Hands" + std::to_string(c.rightCards) + "And" + std::to_string(c.leftCards);
                         });

TEST_F(FightVideoEndTest, WithoutTheRevealNothingIsTurnedUpOrChecked) {
  openTable();
  dealt(bankerHand());
  auto e = end(-2);
  // Two cards would fail the size check, so the absence of 4/119 below shows that the check was
  // skipped.
  e.hands[0] = {1, 2};
  game(104, testsupport::gameEnd(e));
  loop.advance(2000);
  EXPECT_EQ(haiDi(), 0);
  EXPECT_EQ(seat(RIGHT).handCards().size(), 19u);
  EXPECT_EQ(reFights(), 0);
  EXPECT_EQ(seat(OWN).userTalk()->numChildren(), 0) << "no 胡 display";
  EXPECT_EQ(windows, std::vector<std::string>{"gameEnd"});
}

TEST_F(FightVideoEndTest, LeavingTheTableDuringTheEndCancelsEveryDelay) {
  openTable();
  dealt(bankerHand());
  game(104, testsupport::gameEnd(end(OWN_SEAT)));
  // At 1300 ms the second pile card has just appeared and three are still to come, so there are
  // delays left to cancel.
  loop.advance(1300);
  ASSERT_EQ(haiDi(), 2);
  view->quitFightView();
  EXPECT_FALSE(control().isBusying());
  EXPECT_FALSE(control().hasPendingDelay());
  // Long enough for the remaining cards and the closing window to have come if a delay had
  // survived.
  loop.advance(10000);
  EXPECT_TRUE(windows.empty());
  EXPECT_EQ(reFights(), 0);
}

// Disposes the view in the middle of a deal, a turn-up, a discard and the end's reveal, as each of
// them leaves different delays running.
TEST_F(FightVideoEndTest, TheTablesEndInAnyPhaseLeavesNothingToRun) {
  for (int phase = 0; phase < 4; ++phase) {
    openTable();
    dealt(bankerHand());
    switch (phase) {
      case 0:
        game(100, testsupport::gameBegin(OWN_SEAT, bankerHand()));
        // Short of the deal's end, so the controller is still busy.
        loop.advance(1200);
        break;
      case 1:
        game(115, testsupport::animationRecord(2, 6, 2));
        // Less than the 300 ms that the turn-up gets in the next phase.
        loop.advance(100);
        break;
      case 2:
        game(115, testsupport::animationRecord(2, 6, 2));
        loop.advance(300);
        game(115, testsupport::animationRecord(2, 6, 4));
        loop.advance(200);
        break;
      default:
        game(104, testsupport::gameEnd(end(OWN_SEAT)));
        loop.advance(1400);
        break;
    }
    // Without running work the checks after dispose would pass without proving anything.
    ASSERT_TRUE(control().isBusying()) << phase;
    // Fetched before dispose because its scope is inspected afterwards.
    const auto controller = fight().fightVideoControl();
    view->dispose();
    EXPECT_EQ(controller->scope().liveCount(), 0u) << phase;
    // The fixture's own scope must be empty too, not just the controller's.
    EXPECT_EQ(scope.liveCount(), 0u) << phase;
    loop.advance(10000);
    EXPECT_TRUE(windows.empty()) << phase;
    // The view is disposed, so the next phase needs a new one before it can open the table.
    restart();
  }
}

}  // namespace
}  // namespace app
