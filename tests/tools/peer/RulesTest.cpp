// The dealer's rules: cards, 胡息, the client's 吃 runs, wins, fans and gains, stacked decks, robots.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/peer/dealer/Deck.h"
#include "tools/peer/dealer/Robot.h"
#include "tools/peer/dealer/Rules.h"

namespace {

using namespace peer::rules;

TEST(PeerRules, CardsAndTheirHuXi) {
  struct Case {
    int card, value;
    bool red;
    int peng, wei, run;
  } cases[] = {
      {0, 1, false, 2, 4, 3},  {1, 2, true, 3, 6, 0},  {6, 7, true, 3, 6, 0},   {9, 10, true, 3, 6, 0},
      {10, 1, false, 2, 4, 6}, {11, 2, true, 3, 6, 0}, {15, 6, false, 2, 4, 0}, {19, 10, true, 3, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(faceValue(c.card), c.value);
    EXPECT_EQ(isRed(c.card), c.red);
    EXPECT_EQ(pengHuXi(c.card), c.peng) << "碰 of 二七十 3, other 2, as the client's 碰 answer says";
    EXPECT_EQ(weiHuXi(c.card), c.wei);
    if (runFits(c.card)) {
      EXPECT_EQ(runHuXi(c.card), c.run);
    }
  }
  EXPECT_FALSE(runFits(8));
  EXPECT_FALSE(runFits(18));
  EXPECT_TRUE(runFits(17));
  EXPECT_EQ(erQiShiHuXi(1), 3);
  EXPECT_EQ(erQiShiHuXi(11), 6);
}

// The runs the client's meld choice offers, in its order (x − 2, x − 1, x), never across suits.
TEST(PeerRules, EatRunsAreThoseTheClientOffers) {
  struct Case {
    std::vector<int> hand;
    int shown;
    std::vector<int> runs;
  } cases[] = {
      {{1, 2}, 0, {0}},       {{8, 9}, 10, {}},     {{7, 8, 10, 11}, 9, {7}},
      {{0, 2}, 1, {0}},       {{9, 10}, 8, {}},     {{2, 3, 5, 6}, 4, {2, 3, 4}},
      {{3, 3, 3, 5}, 4, {3}}, {{17, 18}, 19, {17}}, {{}, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(eatRuns(c.hand, c.shown), c.runs);
  }
  EXPECT_TRUE(eatRuns({1, 2}, -1).empty());
}

TEST(PeerRules, AWinNeedsEveryCardInAMeldAndFifteenHuXi) {
  // 坎 大拾, 大柒, 大贰 (18), 一二三 (3), 四五六, 大叁大肆 + 大伍, pair 小八.
  std::vector<int> hand{19, 19, 19, 16, 16, 16, 11, 11, 11, 0, 1, 2, 3, 4, 5, 12, 13, 7, 7};
  std::optional<Win> w = findWin({}, hand, 14, true);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->huXi, 21);
  EXPECT_EQ(w->melds.size(), 7u);
  EXPECT_EQ(w->melds.back().type, kTypePair);
  EXPECT_EQ(w->winning.cards, (std::vector<int>{12, 13, 14}));
  int cards = 0;
  for (const Meld& m : w->melds) cards += static_cast<int>(m.cards.size());
  EXPECT_EQ(cards, 20);

  EXPECT_FALSE(findWin({}, hand, 15, true)) << "大陆 stands in no meld";
  std::vector<int> poor{3, 3, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 15, 15, 17, 17, 17, 18};
  EXPECT_FALSE(findWin({}, poor, 18, true)) << "every card fits but 胡息 stays under 15";

  // Open melds count: two 偎 of 大拾 and 大柒 and a 碰 of 大贰 (15), the rest held.
  std::vector<Meld> open{{kTypeWei, 6, {19, 19, 19}}, {kTypeWei, 6, {16, 16, 16}}, {kTypePeng, 3, {11, 11, 11}}};
  std::optional<Win> withOpen = findWin(open, {0, 1, 2, 3, 4, 5, 12, 13, 7, 7}, 14, true);
  ASSERT_TRUE(withOpen);
  EXPECT_EQ(withOpen->huXi, 18);
  EXPECT_EQ(withOpen->melds.size(), 7u);

  // The taken card's triplet is a 碰 unless the winner turned it up.
  std::vector<int> held{19, 19, 15, 15, 15, 13, 13, 13, 0, 1, 2, 3, 4, 5, 10, 11, 12, 7, 7};
  std::optional<Win> claimed = findWin({}, held, 19, true);
  std::optional<Win> turned = findWin({}, held, 19, false);
  ASSERT_TRUE(claimed);
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned->huXi - claimed->huXi, weiHuXi(19) - pengHuXi(19));
  EXPECT_EQ(claimed->winning.type, kTypePeng);
}

TEST(PeerRules, FansTotalsAndGains) {
  Win pairs;
  pairs.huXi = 20;
  pairs.melds = {{kTypeWei, 6, {19, 19, 19}}, {kTypeWei, 4, {14, 14, 14}},  {kTypePeng, 2, {13, 13, 13}},
                 {kTypeWei, 4, {12, 12, 12}}, {kTypePeng, 2, {17, 17, 17}}, {kTypeWei, 4, {18, 18, 18}},
                 {kTypePair, 0, {15, 15}}};
  std::array<int, kFanSlots> xi = fans(pairs, 0, true);
  EXPECT_EQ(xi[6], 3) << "大字: 20 big cards";
  EXPECT_EQ(xi[7], 0);
  EXPECT_EQ(xi[12], 2) << "对子胡: no run";
  EXPECT_EQ(xi[15], 0);
  EXPECT_EQ(xi[16], 0) << "three red cards: no 点胡";
  EXPECT_EQ(xi[21], 0);
  EXPECT_EQ(xi[20], 3) << "海底";
  EXPECT_EQ(fanTotal(20, xi, 0), 20 + 3 + 20 * (2 - 1) + 3);
  // In modes 2 and 3 乌胡 and 点胡 multiply.
  std::array<int, kFanSlots> only{};
  only[16] = 2;
  EXPECT_EQ(fanTotal(20, only, 2), 40);
  EXPECT_EQ(fanTotal(20, only, 0), 22);

  EXPECT_EQ(gains(1, 30, 2, 6), (std::array<std::int64_t, 3>{-60, 126, -60}));
  EXPECT_EQ(gains(0, 15, 0, 0), (std::array<std::int64_t, 3>{30, -15, -15})) << "a stake under 1 counts 1";
  EXPECT_TRUE(usesLiuZi(1));
  EXPECT_TRUE(usesLiuZi(3));
  EXPECT_FALSE(usesLiuZi(2));
}

TEST(PeerRules, StackedDecksDealInOrder) {
  std::vector<int> order = peer::Deck::full();
  peer::DealtCards d = peer::Deck::stacked(order, 2);
  EXPECT_EQ(d.hands[2], std::vector<int>(order.begin(), order.begin() + 20)) << "the banker first";
  EXPECT_EQ(d.hands[0], std::vector<int>(order.begin() + 20, order.begin() + 39));
  EXPECT_EQ(d.hands[1], std::vector<int>(order.begin() + 39, order.begin() + 58));
  ASSERT_EQ(d.pile.size(), 22u);
  EXPECT_EQ(d.pile.back(), order[58]) << "the first card after the hands turns up first";
  EXPECT_EQ(d.pile.front(), order[79]);

  EXPECT_EQ(peer::Deck::decksFromJson(order).size(), 1u);
  EXPECT_EQ(peer::Deck::decksFromJson(nlohmann::json::array({order, order})).size(), 2u);
  std::vector<int> shortDeck(order.begin(), order.end() - 1);
  std::vector<int> fiveAces = order;
  fiveAces[1] = 1;
  fiveAces[0] = 1;
  for (const nlohmann::json& bad : {nlohmann::json(shortDeck), nlohmann::json(fiveAces), nlohmann::json("x"),
                                    nlohmann::json::array({order, shortDeck})}) {
    EXPECT_THROW(peer::Deck::decksFromJson(bad), std::invalid_argument) << bad.dump().substr(0, 40);
  }
}

TEST(PeerRobots, KeepWhatFitsAndClaimWhatHelps) {
  // A lone 大陆 goes before anything of the run, the pair or the triplet.
  EXPECT_EQ(peer::robot::choosePlay({0, 1, 2, 5, 5, 8, 8, 8, 15}), 15);
  EXPECT_EQ(peer::robot::choosePlay({3, 3, 3}), 3) << "only a triplet left";
  EXPECT_TRUE(peer::robot::wantsPeng({4, 4, 9}, 4));
  EXPECT_FALSE(peer::robot::wantsPeng({4, 4, 4, 9}, 4)) << "a held triplet stays whole";
  // 小二 and 小四 lie apart: a 吃 of 小三 makes them a run.
  EXPECT_EQ(peer::robot::chooseEat({1, 3, 9, 15}, 2, {1}), 1);
  // 小二 and 小四 already stand in runs of their own: no 吃.
  EXPECT_EQ(peer::robot::chooseEat({0, 1, 2, 3, 4, 5}, 2, {1}), -1);
  EXPECT_GT(peer::robot::handValue({0, 1, 2}), peer::robot::handValue({0, 5, 12}));
}

}  // namespace
