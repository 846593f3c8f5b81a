/*
 * Checks the tally of a seat's melds in two halves: sEat records a meld and updates the running 胡息
 * total, and sEatCard takes the meld's cards out of the hand. The total needs no hand, so those
 * tests pass a null one, while the others pass a hand that records what it is told to give up.
 * Card ids run from 0 to 9 for the small cards and from 10 to 19 for the big ones, so 小三 is 2 and
 * 大拾 is 19.
 */
#include "app/control/fight/OutCardAnalyze.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

constexpr int CHI = 3;
constexpr int WEI = 4;
constexpr int PENG = 5;

// Keeps the ids in call order, so the cases check the order in which cards leave the hand as well
// as which ones do.
struct RecordedHand : SeatHand {
  std::vector<int> out;
  void outCard(int cardId) override { out.push_back(cardId); }
};

// The taken card comes last here but third in ClaimedMeld, so that cases without one can leave it
// out.
ClaimedMeld meld(int type, int first, int huXi, int eat = 0) { return ClaimedMeld{type, first, eat, huXi}; }

TEST(OutCardAnalyze, RunningTotalWithTuanYuanBonus) {
  struct Case {
    const char* name;
    std::vector<ClaimedMeld> melds;
    // 64 bits wide because the last case expects 4294967294, twice the largest 32-bit value.
    std::int64_t total;
  };
  // A triplet with 胡息 above 0 whose card lies in a run earns 3 more, or 4 for a 二, 七 or 拾. For the
  // 偎 of 大拾: 2 + 6 + 4 = 12; for one run with two triplets: 1 + 3 + 3 + 3 = 10.
  const std::vector<Case> cases = {
      {"碰 of 小四 in the run 小三 小四 小五: 1 + 3", {meld(CHI, 2, 0), meld(PENG, 3, 1)}, 4},
      {"碰 of 小二 outside the run", {meld(CHI, 2, 0), meld(PENG, 1, 1)}, 1},
      {"碰 of 小七 in 小六 小七 小八: an 二七十 card adds 4", {meld(CHI, 5, 0), meld(PENG, 6, 1)}, 5},
      {"偎 of 大拾 in 大捌 大玖 大拾", {meld(CHI, 17, 2), meld(WEI, 19, 6)}, 12},
      {"a 碰 in two runs adds its bonus once", {meld(CHI, 2, 0), meld(CHI, 3, 0), meld(PENG, 4, 1)}, 4},
      {"one run serves two triplets", {meld(CHI, 2, 0), meld(PENG, 2, 1), meld(WEI, 4, 3)}, 10},
      {"a 碰 made before its run earns the bonus with it", {meld(PENG, 3, 1), meld(CHI, 2, 0)}, 4},
      {"a 碰 with 胡息 0 earns none", {meld(CHI, 2, 0), meld(PENG, 3, 0)}, 0},
      {"another seat's 偎, set to 0, never does", {meld(CHI, 5, 0), meld(WEI, 6, 0)}, 0},
      {"a big 碰 does not join a small run", {meld(CHI, 2, 0), meld(PENG, 13, 1)}, 1},
      {"sums past 32 bits", {meld(PENG, 3, 2147483647), meld(WEI, 4, 2147483647)}, 4294967294},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OutCardAnalyze tally(nullptr);
    for (const auto& m : c.melds) tally.sEat(m);
    EXPECT_EQ(tally._eatHuXi, c.total);
    EXPECT_EQ(tally._eatCardsArr.size(), c.melds.size());
  }
}

TEST(OutCardAnalyze, MeldsKeepTheirCards) {
  OutCardAnalyze tally(nullptr);
  tally.sEat(meld(CHI, 12, 0, 13));
  tally.sEat(meld(WEI, 9, 6));
  tally.sEat(meld(1, 4, 0));
  ASSERT_EQ(tally._eatCardsArr.size(), 3u);
  EXPECT_EQ(tally._eatCardsArr[0], (CpgData{CHI, 13, 12, 0, {12, 13, 14}}));
  EXPECT_EQ(tally._eatCardsArr[1]._cardArr, (std::vector<int>{9, 9, 9}));
  // A type with no card rule is still recorded as a meld, but with an empty card list.
  EXPECT_TRUE(tally._eatCardsArr[2]._cardArr.empty());
}

TEST(OutCardAnalyze, RestoredTotalIsThePlainSumUntilTheNextMeld) {
  OutCardAnalyze tally(nullptr);
  // Filled directly, not through sEat, so that no bonus has been counted yet.
  tally._eatCardsArr = {CpgData::meld(CHI, 2, 0, 0), CpgData::meld(PENG, 3, 0, 1)};
  tally.countHuXi();
  EXPECT_EQ(tally._eatHuXi, 1);
  tally.sEat(meld(PENG, 8, 1));
  // The next meld recounts the earlier ones too: 1 + 1 for the two 碰, and 3 because card 3 lies in
  // the run 2 to 4. Card 8 is in no run.
  EXPECT_EQ(tally._eatHuXi, 2 + 3);
  tally.intialize();
  EXPECT_EQ(tally._eatHuXi, 0);
  EXPECT_TRUE(tally._eatCardsArr.empty());
}

TEST(OutCardAnalyze, CardsOutOfTheHand) {
  struct Case {
    const char* name;
    ClaimedMeld meld;
    // True when the meld is laid down wholly from the hand; otherwise one of its cards comes from
    // the table and stays out of the list.
    bool isBiPai;
    std::vector<int> out;
  };
  const std::vector<Case> cases = {
      {"吃 with the middle card takes the lowest and highest", meld(CHI, 2, 0, 3), false, {2, 4}},
      {"吃 with the lowest card", meld(CHI, 12, 0, 12), false, {13, 14}},
      {"吃 whose taken card is not in the run takes nothing", meld(CHI, 2, 0, 9), false, {}},
      {"比牌 run: all three", meld(CHI, 2, 0, 3), true, {2, 3, 4}},
      {"碰: two", meld(PENG, 6, 1), false, {6, 6}},
      {"偎: two", meld(WEI, 6, 1), false, {6, 6}},
      {"偎 laid down from the hand: three", meld(WEI, 6, 1), true, {6, 6, 6}},
      {"another type: nothing", meld(6, 6, 1), false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedHand hand;
    OutCardAnalyze tally(&hand);
    tally.sEatCard(c.meld, c.isBiPai);
    EXPECT_EQ(hand.out, c.out);
  }
}

TEST(OutCardAnalyze, DisposedTallyTouchesNoHand) {
  RecordedHand hand;
  OutCardAnalyze tally(&hand);
  tally.dispose();
  // With the hand still attached, this 碰 would take out two cards, as in the table above.
  tally.sEatCard(meld(PENG, 6, 1));
  EXPECT_TRUE(hand.out.empty());
}

}  // namespace
}  // namespace app
