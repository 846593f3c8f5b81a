// The play controller's card events and claims on the real table: 碰, 吃 and 偎 with their hand and meld
// counts and reports, prompts for other seats, automatic answers, and what it does not play.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/control/fight/OutCardAnalyze.h"
#include "app/view/fight/CardView.h"
#include "app/view/fight/JinPaiView.h"
#include "app/view/fight/UserTalkView.h"
#include "tests/app/control/fight/TableFixture.h"

namespace app {
namespace {

using testsupport::animationRecord;
using testsupport::bankerHand;
using testsupport::Meld;
using testsupport::turnRecord;

// Drives the table with message 80 for a turn, 111 for a prompt and 115 for a card event. The
// helpers read the hand, the melds and the huXi from the seat views, so the tests check what the
// table ended up with and not just what it was sent.
class FightVideoClaimsTest : public testsupport::TableFixture {
 protected:
  // The own player plays these cards one by one (each discarded unclaimed); then 乙 turns up `card`.
  void playThenTurnUp(const std::vector<int>& plays, int card) {
    for (const int id : plays) {
      game(80, turnRecord(OWN_SEAT));
      // Type 3 plays the card from the hand and type 4 discards it, so each pass leaves the own
      // hand one card smaller.
      game(115, animationRecord(OWN_SEAT, id, 3));
      game(115, animationRecord(OWN_SEAT, id, 4));
    }
    game(115, animationRecord(2, card, 2));
    // Lets the turn-up's delay run out, so that the following claim or prompt meets a card that is
    // already pending.
    loop.advance(300);
  }
  std::size_t hand(int id) { return seat(id).handCards().size(); }
  std::size_t melds(int id) { return seat(id).outCardAnalyze()._eatCardsArr.size(); }
  std::int64_t huXi(int id) { return seat(id).outCardAnalyze()._eatHuXi; }
  int countOf(int id, int card) {
    const auto cards = seat(id).handCards();
    return static_cast<int>(
        std::count_if(cards.begin(), cards.end(), [card](const auto& c) { return c->_id_t == card; }));
  }
  // Also true when the hand holds no such card, so check countOf first where that matters.
  bool masked(int id, int card) {
    for (const auto& c : seat(id).handCards()) {
      if (c->_id_t == card && c->isLight()) return false;
    }
    return true;
  }
};

TEST_F(FightVideoClaimsTest, APengAfterAPromptLeavesTwentyCardsAndShowsItsHuXi) {
  openTable();
  dealt(bankerHand());
  playThenTurnUp({3}, 6);
  // 2 offers 碰, the same code that the claim answers use.
  game(111, turnRecord(OWN_SEAT, 2));
  EXPECT_TRUE(panel().vulOperateShown());
  ASSERT_TRUE(control().operateOb().has_value());
  game(115, animationRecord(OWN_SEAT, 6, 6, {Meld{5, 3, {6, 6, 6}}}));
  EXPECT_FALSE(panel().vulOperateShown()) << "the claim slides the prompt out";
  // Of the 20 cards one was played and two 小七 went into the meld, which leaves 17; with the meld's
  // three the total is 20 again.
  EXPECT_EQ(hand(OWN), 17u);
  EXPECT_EQ(melds(OWN), 1u);
  EXPECT_EQ(huXi(OWN), 3);
  EXPECT_EQ(countOf(OWN, 6), 0);
  EXPECT_EQ(seat(OWN).jinPaiView().items().size(), 1u);
  EXPECT_TRUE(reports.empty()) << reports.front();
  ASSERT_EQ(seat(OWN).userTalk()->numChildren(), 1) << "the 碰 bubble";
  // The bubble's name equals the meld type 5, not the animation type 6.
  EXPECT_EQ(seat(OWN).userTalk()->getChildAt(0)->name(), "5");
}

// The after field counts the hand plus three cards for each meld, and a null text means that no
// report is expected.
struct CountCase {
  std::vector<int> plays;
  int after;
  const char* text;
};

class ClaimCount : public FightVideoClaimsTest, public testing::WithParamInterface<CountCase> {};

// The total has to be 20 after a claim. The 碰 takes two cards from the hand and adds a meld of
// three, so it raises the total by one: two plays give 18 + 1 = 19, one play gives 20, and none
// gives 21.
TEST_P(ClaimCount, AClaimThatDoesNotLeaveTwentyCardsIsReported) {
  const CountCase c = GetParam();
  openTable();
  dealt(bankerHand());
  playThenTurnUp(c.plays, 6);
  game(115, animationRecord(OWN_SEAT, 6, 6, {Meld{5, 3, {6, 6, 6}}}));
  EXPECT_EQ(hand(OWN) + 3 * melds(OWN), static_cast<std::size_t>(c.after));
  if (c.text == nullptr) {
    EXPECT_TRUE(reports.empty());
    return;
  }
  ASSERT_EQ(reports.size(), 1u);
  // The old total is one lower because the claimed card came from outside the hand, and the hand
  // alone is three lower because of the meld.
  const std::string expected =
      "用户ID=4242,用户昵称=我,type=5,firstCard=6,eatCard=6,huXi=3,oldAllNum=" + std::to_string(c.after - 1) +
      std::string(c.text) + std::to_string(c.after) + "，手牌数=" + std::to_string(c.after - 3) + ",进牌数=3";
  EXPECT_EQ(reports[0], expected);
}

INSTANTIATE_TEST_SUITE_P(HandPlusMelds, ClaimCount,
                         testing::Values(CountCase{{3, 9}, 19, ",吃碰偎完毕，牌总数小于20, allNum="},
                                         CountCase{{3}, 20, nullptr},
                                         CountCase{{}, 21, ",吃碰偎完毕，牌总数大于20, allNum="}),
                         [](const auto& param) { return "After" + std::to_string(param.param.after); });

TEST_F(FightVideoClaimsTest, AChiTakesTheTwoOtherCardsMasksTheTakenOnesCopiesAndChecksTheTakenCard) {
  openTable();
  dealt(bankerHand());
  playThenTurnUp({3}, 5);
  game(111, turnRecord(OWN_SEAT, 1));
  // The run 小五 小六 小七 taking 小六: 小五 and 小七 leave the hand; the 小六 left is masked.
  game(115, animationRecord(OWN_SEAT, 5, 5, {Meld{3, 0, {4, 5, 6}}}));
  // 20 cards less the one played and the two used for the run.
  EXPECT_EQ(hand(OWN), 17u);
  EXPECT_EQ(countOf(OWN, 4), 1);
  EXPECT_EQ(countOf(OWN, 6), 1);
  EXPECT_EQ(countOf(OWN, 5), 1);
  // Means something only together with the count above, which proves that a 小六 is still there to
  // be masked.
  EXPECT_TRUE(masked(OWN, 5));
  EXPECT_TRUE(reports.empty());

  // A 吃 whose taken card is not the card shown last.
  game(115, animationRecord(2, 12, 2));
  loop.advance(300);
  // The event names 11 as the taken card while 12 was turned up last. The run contains both, so
  // only a comparison with the shown card can find the mismatch. Just the last report is read, as
  // the claim may cause others first.
  game(115, animationRecord(OWN_SEAT, 11, 5, {Meld{3, 0, {10, 11, 12}}}));
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), "用户ID=4242,用户昵称=我用户吃牌时，吃的牌和上次翻开的牌不一致, eatCard=11");
}

TEST_F(FightVideoClaimsTest, AnotherSeatsWeiDropsTheTurnedCardUnshownAndCountsNothing) {
  openTable();
  dealt(bankerHand());
  game(80, turnRecord(2));
  game(115, animationRecord(2, 8, 2));
  loop.advance(300);
  // The card is pending at this point but not yet revealed, which is the state the 偎 has to clear.
  ASSERT_TRUE(control().getCardOb().has_value());
  game(115, animationRecord(2, 8, 7, {Meld{4, 6, {8, 8, 8}}}));
  EXPECT_FALSE(control().getCardOb().has_value());
  EXPECT_EQ(shownCard(LEFT), -2) << "never shown";
  EXPECT_EQ(movie().container()->getChildByName("getCardMovie"), nullptr);
  EXPECT_EQ(hand(LEFT), 17u);
  EXPECT_EQ(melds(LEFT), 1u);
  // The meld arrives with huXi 6, yet the seat's running total must stay at 0.
  EXPECT_EQ(huXi(LEFT), 0) << "another player's 偎 is concealed";
  EXPECT_TRUE(reports.empty());
}

TEST_F(FightVideoClaimsTest, APromptForAnotherSeatRevealsThePendingCardAndShowsNothingElse) {
  openTable();
  dealt(bankerHand());
  game(80, turnRecord(2));
  EXPECT_EQ(seat(LEFT).countSeconds(), 14);
  game(115, animationRecord(2, 8, 2));
  loop.advance(300);
  // The prompt goes to seat 0 while seat 2's card is still hidden. The own player has nothing to
  // answer, so neither the buttons nor a stored operation may appear.
  game(111, turnRecord(0, 2));
  EXPECT_EQ(shownCard(LEFT), 8);
  EXPECT_EQ(seat(LEFT).countSeconds(), 0) << "the previous actor's countdown stops";
  EXPECT_FALSE(panel().vulOperateShown());
  EXPECT_FALSE(control().operateOb().has_value());
  EXPECT_TRUE(fight().userTimeView()->isRunning());
}

TEST_F(FightVideoClaimsTest, UnderAutomaticPlayTheTurnPlaysAndThePromptIsAnsweredAtOnce) {
  openTable();
  dealt(bankerHand());
  data()._isTuoGuan = true;
  // Drops what opening and dealing sent, so that the sizes below count automatic answers alone.
  sent.clear();
  game(80, turnRecord(OWN_SEAT));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].subCommand, 110);
  EXPECT_EQ(numbers(sent[0]), (std::vector<std::int64_t>{OWN_SEAT, 19})) << "the last unmasked card";
  // The automatic request by itself does not move the card; these two events stand for the
  // server's reply and finish the turn before seat 2 draws.
  game(115, animationRecord(OWN_SEAT, 19, 3));
  game(115, animationRecord(OWN_SEAT, 19, 4));
  game(115, animationRecord(2, 6, 2));
  loop.advance(300);
  // 2 | 64 offers 碰 and 胡 together, so the answer shows which one automatic play prefers.
  game(111, turnRecord(OWN_SEAT, 2 | 64));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].subCommand, 111);
  EXPECT_EQ(numbers(sent[1]).front(), 64) << "胡 when it is offered";
}

TEST_F(FightVideoClaimsTest, MessagesTheTableDoesNotPlayChangeNothingAndAreNotLogged) {
  openTable();
  dealt(bankerHand());
  const auto logged = data()._fightListArr.size();
  game(116, {1, 2, 3});
  game(107, {});
  // Type 8 is logged like other card events but must not touch the hand or leave the controller
  // busy.
  game(115, animationRecord(OWN_SEAT, 3, 8));
  EXPECT_EQ(data()._fightListArr.size(), logged + 1) << "only the animation is logged";
  EXPECT_EQ(hand(OWN), 20u);
  EXPECT_FALSE(control().isBusying());
}

TEST_F(FightVideoClaimsTest, AGameMessageTheReaderRefusesIsDroppedAndAHandStartLeavesTheTableAsItWas) {
  openTable();
  dealt(bankerHand());
  game(80, turnRecord(OWN_SEAT));
  // The turn before this left the play button showing, so a reset would be visible both in the
  // button and in the hand.
  game(100, std::vector<std::uint8_t>(40, 0));
  EXPECT_EQ(hand(OWN), 20u) << "no reset for a hand start that cannot be read";
  EXPECT_TRUE(panel().outBtnShown());
  EXPECT_FALSE(control().isBusying());
  game(115, std::vector<std::uint8_t>(12, 0));
  // A refused card event must not stay queued, where it would hold up the messages behind it.
  EXPECT_TRUE(view->queue().empty());
}

}  // namespace
}  // namespace app
