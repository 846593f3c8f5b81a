/*
 * Exercises two helpers of the fight view: the search for runs that can take the shown card, and
 * the text of a player's tooltip. The run cases build card views from a table, put the shown card
 * into the FightData singleton, where eatCheck finds it, and compare the first cards of the
 * returned runs. The tooltip cases fill a UserInfo and compare the whole text, then pass a
 * nickname holding markup through a text field.
 */
#include "app/view/fight/FightStaticFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/model/UserInfo.h"
#include "app/model/single/FightData.h"
#include "app/view/fight/CardView.h"
#include "platform/display/TextField.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"

namespace app {
namespace {

struct Held {
  int id;
  int amount = 1;
  bool masked = false;
};

// Gives one view per entry in the same order, so callers can pair the two by index. The masked
// flag is not applied here; the test does that itself.
std::vector<std::shared_ptr<CardView>> hand(const std::vector<Held>& cards) {
  std::vector<std::shared_ptr<CardView>> views;
  for (const auto& c : cards) {
    auto view = CardView::create(c.id);
    view->_amount = c.amount;
    views.push_back(std::move(view));
  }
  return views;
}

std::vector<int> firsts(const std::vector<CpgData>& runs, int shown) {
  std::vector<int> out;
  for (const auto& run : runs) {
    // These checks do not stop the loop, so the full list of first cards still reaches the
    // caller's comparison.
    EXPECT_EQ(run._cardType, 3);
    EXPECT_EQ(run._eatCard, shown);
    out.push_back(run._firstCard);
  }
  return out;
}

class EatCheckTest : public ::testing::Test {
 protected:
  testsupport::FakeArt art;
  void SetUp() override {
    if (!art.loaded) {
      GTEST_SKIP() << "the art is not built";
    }
  }
  // FightData keeps the shown card between tests, so the singletons are dropped; gtest runs this
  // even when SetUp skipped.
  void TearDown() override { testsupport::dropSingletons(); }
};

TEST_F(EatCheckTest, CandidatesForEachHand) {
  struct Case {
    const char* name;
    int shown;
    std::vector<Held> cards;
    std::vector<int> runs;
  };
  // Ids 0 to 9 are the 小 suit and 10 to 19 the 大 suit, and a run stays within one suit. With 4
  // shown and 2, 3, 5, 6 held, the runs 2-3-4, 3-4-5 and 4-5-6 give 2, 3, 4.
  const std::vector<Case> cases = {
      {"小一 with 小二 小三: from 0", 0, {{1}, {2}}, {0}},
      {"大壹 with 小九 小十: none", 10, {{8}, {9}}, {}},
      {"小十 with 小八 小九: from 7", 9, {{7}, {8}}, {7}},
      {"小十 with 大壹 大贰 adds none", 9, {{7}, {8}, {10}, {11}}, {7}},
      {"小二 with 小一 小三: from 0", 1, {{0}, {2}}, {0}},
      {"小九 with 小十 大壹: none", 8, {{9}, {10}}, {}},
      {"小五 with 小三 小四 小六 小七: from 2, 3, 4", 4, {{2}, {3}, {5}, {6}}, {2, 3, 4}},
      {"大拾 with 大捌 大玖: from 17", 19, {{17}, {18}}, {17}},
      {"大贰 with 大壹 大叁 大肆: from 10, 11", 11, {{10}, {12}, {13}}, {10, 11}},
      {"a masked card held three times still serves", 4, {{5, 3, true}, {5, 3, true}, {5, 3, true}, {6}}, {4}},
      {"a card of amount 0 is not there", 4, {{5, 0}, {6}}, {}},
      {"of two cards of one id the last decides", 4, {{5, 1}, {6}, {5, 0}}, {}},
      {"the shown card need not be held", 4, {{2}, {3}}, {2}},
      {"an empty hand", 4, {}, {}},
      {"no card shown", -1, {{0}, {1}}, {}},
      {"a shown card past the ids", 20, {{18}, {19}, {21}, {22}}, {}},
      {"a shown card below the ids", -2, {{0}, {-1}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FightData::instance()->_prevOutCard = c.shown;
    auto cards = hand(c.cards);
    for (std::size_t i = 0; i < c.cards.size(); ++i) cards[i]->enableMask(c.cards[i].masked);
    EXPECT_EQ(firsts(FightStaticFunction::eatCheck(cards), c.shown), c.runs);
  }
}

TEST(SwitchUserPanTxt, TooltipLines) {
  struct Case {
    const char* name;
    int wins, losses, draws, escapes;
    int status, desk;
    std::string rates;
    std::string table;
  };
  // Rates divide by the sum of all four counts: 1 of 1+5+1+1 is 12.5%. The desk shows as its index
  // plus one, but as 0 in the row with status 0. The last row's counts sum to 4294967294, past a
  // 32-bit int.
  const std::vector<Case> cases = {
      {"no games", 0, 0, 0, 0, 0, 3, "胜  率  ：0%\n逃  率  ：0%", "0"},
      {"one win in three", 1, 2, 0, 0, 1, 4, "胜  率  ：33.33%\n逃  率  ：0%", "5"},
      {"one in eight", 1, 5, 1, 1, 5, 0, "胜  率  ：12.5%\n逃  率  ：12.5%", "1"},
      {"half", 2, 2, 0, 0, 2, 9, "胜  率  ：50%\n逃  率  ：0%", "10"},
      {"counts near 2^31", 2147483647, 2147483647, 0, 0, 1, 2147483647, "胜  率  ：50%\n逃  率  ：0%", "2147483648"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserInfo user;
    user._nikeName = "张三";
    user._isFamale = c.wins == 1;
    // The fraction is cut off, not rounded: 9720.75 shows as 9720.
    user.gold(9720.75);
    user.score(-12);
    user._winCount = c.wins;
    user._lostCount = c.losses;
    user._dogFall = c.draws;
    user._escCount = c.escapes;
    user._statue = c.status;
    user._desk = c.desk;
    EXPECT_EQ(FightStaticFunction::switchUserPanTxt(user),
              std::string("昵  称  ：张三\n性  别  ：") + (c.wins == 1 ? "女" : "男") +
                  "\n金  币  ：9720\n积  分  ：-12\n桌  号  ：" + c.table + "\n" + c.rates);
  }
}

TEST(SwitchUserPanTxt, ANicknameShowsAsTypedNotAsMarkUp) {
  UserInfo user;
  user._nikeName = "<b>甲</b>&<a href='x'>";
  const auto field = platform::TextField::create();
  // The text goes through the HTML parser and back to plain text, so the nickname survives only if
  // switchUserPanTxt escapes it.
  field->setHtmlText(FightStaticFunction::switchUserPanTxt(user));
  const std::string shown = field->plainText();
  EXPECT_EQ(shown.substr(0, shown.find('\n')), "昵  称  ：<b>甲</b>&<a href='x'>");
}

}  // namespace
}  // namespace app
