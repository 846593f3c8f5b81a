// Where the table's pieces stand on the built art, as a player sees them: on the screen, and clear of each
// other where they show at the same time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <numeric>
#include <vector>

#include "app/model/single/FightData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/fight/CardView.h"
#include "app/view/fight/FightMovieManager.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/GetCardView.h"
#include "app/view/fight/McMovieManager.h"
#include "app/view/fight/QiPaiView.h"
#include "app/view/fight/UserTimeView.h"
#include "platform/display/Geometry.h"
#include "tests/app/view/fight/TableFixture.h"

namespace app {
namespace {

constexpr double SCREEN_W = 1920;

// What a card shows: its body, without the drop marker that stands hidden to its left.
platform::Rect body(const CardView& card) {
  const auto bg = ArtParts::part(card.art(), "bg");
  return bg ? bg->boundsIn(nullptr) : card.boundsIn(nullptr);
}

bool overlap(const platform::Rect& a, const platform::Rect& b) { return !a.intersected(b).isEmpty(); }

class TableLayoutTest : public testsupport::TableFixture {
 protected:
  static std::vector<int> everyFace() {
    std::vector<int> ids(20);
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
  }
};

// At the end of a hand the upper hands are turned face up, 32 px a card instead of 26: twenty of them (a
// banker who never played) still end inside the screen, and the upper right one keeps clear of the seat's
// shown card.
TEST_F(TableLayoutTest, AnUpperHandTurnedFaceUpStaysOnTheScreen) {
  start(0);
  for (const int pos : {1, 2}) {
    SCOPED_TRACE(pos);
    seat(pos).pushCard(everyFace());
    ASSERT_EQ(hand(pos).size(), 20u);
    for (const auto& card : hand(pos)) {
      const auto box = body(*card);
      EXPECT_GE(box.x, 0);
      EXPECT_LE(box.right(), SCREEN_W);
    }
  }
  for (const auto& cards : {std::vector<int>(20, -1), everyFace()}) {
    seat(1).pushCard(cards);
    seat(1).getCardView().updateCard(5, true);
    const auto shown = seat(1).getCardView().card();
    ASSERT_NE(shown, nullptr);
    for (const auto& card : hand(1)) {
      EXPECT_FALSE(overlap(body(*card), body(*shown))) << "a card of the hand under the shown card";
    }
  }
}

// At the end of a hand the rest of the pile, 22 cards at most (80 less the 58 dealt), flies one card every
// 300 ms into rows of ten at the top of the table, the rows centred as they grow: the settings buttons there,
// and the upper seats' countdowns (running once the result window opens), stand clear of it.
TEST_F(TableLayoutTest, TheRestOfThePileLaidOpenLeavesTheSettingsButtonsFree) {
  start(0);
  auto& movies = *table->movieManager()->mcMovieManger();
  movies.showSendCardBox();
  std::shared_ptr<platform::DisplayObject> grid;
  for (int n = 1; n <= 22; ++n) {
    movies.showHaiDiCard(movies.delCardBox(), n % 20);
    grid = movies.container()->getChildByName("haiDiCardContain");
    ASSERT_NE(grid, nullptr);
    loop.advance(300);
    const auto box = grid->boundsIn(nullptr);
    EXPECT_DOUBLE_EQ(box.x + box.width / 2, SCREEN_W / 2) << n << " cards";
  }
  const auto group = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
      table->operateBtnList()->getChildByName("setBtnGroup"));
  ASSERT_NE(group, nullptr);
  const auto buttons = group->getChildAs<platform::DisplayObjectContainer>("setBtnGroup");
  ASSERT_NE(buttons, nullptr);
  for (const char* name : {"btnBug", "btnMusicOpen", "btnMusicClose"}) {
    SCOPED_TRACE(name);
    const auto button = buttons->getChildByName(name);
    ASSERT_NE(button, nullptr);
    const auto box = button->boundsIn(nullptr);
    EXPECT_FALSE(overlap(box, grid->boundsIn(nullptr)));
    for (const int pos : {1, 2}) {
      EXPECT_FALSE(overlap(box, seat(pos).userTimeView()->UI()->boundsIn(nullptr))) << pos;
    }
  }
}

// The winning cards stand over the pile at the top of the table: five apart, centred on the screen as the pile
// is, and in front of it, so the pile shows at most through the gaps between them.
TEST_F(TableLayoutTest, TheWinningRowIsCentredInFrontOfThePile) {
  start(0);
  auto& movies = *table->movieManager()->mcMovieManger();
  movies.showSendCardBox();
  const auto deck = movies.container()->getChildByName("sendCardBox");
  ASSERT_NE(deck, nullptr);
  table->visibleCard({12, 13, 14});
  const auto& row = table->visibleCardContain();
  ASSERT_EQ(row->numChildren(), 3);
  std::vector<platform::Rect> cards;
  for (const auto& child : row->children()) {
    cards.push_back(body(static_cast<const CardView&>(*child)));
  }
  for (std::size_t i = 1; i < cards.size(); ++i) {
    EXPECT_DOUBLE_EQ(cards[i].x - cards[i - 1].right(), 5);
  }
  EXPECT_DOUBLE_EQ((cards.front().x + cards.back().right()) / 2, SCREEN_W / 2);
  const double deckCentre = deck->boundsIn(nullptr).centre().x;
  EXPECT_GE(deckCentre, cards[1].x);
  EXPECT_LE(deckCentre, cards[1].right());
  EXPECT_GT(table->getChildIndex(row.get()), table->getChildIndex(table->getChildByName("movieLayer").get()));
}

// The claim panel slides in from the right edge to its place and out again over the table: the bottom seat's
// discards (three rows of five) lie neither on its way nor under the panel's buttons.
TEST_F(TableLayoutTest, TheBottomDiscardsLieOffTheClaimPanelsWay) {
  start(0);
  auto& panel = *table->operateBtnList();
  panel.startGame();
  FightData::instance()->_prevOutCard = 4;
  FightData::instance()->_prevOutCardUserBtSeat = 1;
  panel.showVulOperate(true, FightOperateBtnList::Options{true, true, true});
  loop.advance(700);
  std::vector<int> discards(15);
  std::iota(discards.begin(), discards.end(), 0);
  bottom().qiPaiView().addList(discards);
  const auto pile = bottom().qiPaiView().container()->boundsIn(nullptr);
  ASSERT_FALSE(pile.isEmpty());
  EXPECT_LE(pile.right(), SCREEN_W);
  EXPECT_LE(pile.bottom(), 1080);
  const auto claim = panel.vulOperateContain()->boundsIn(nullptr);
  const platform::Rect way{claim.x, claim.y, SCREEN_W - claim.x, claim.height};
  EXPECT_FALSE(overlap(pile, way)) << "under the claim panel or on its way";
  for (const char* name : {"btnBegin", "btnOutCard", "btnTuoguan", "btnExit"}) {
    const auto button = panel.getChildByPath(std::string("fightOperateBtnList/") + name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_FALSE(overlap(pile, button->boundsIn(nullptr))) << name;
  }
}

}  // namespace
}  // namespace app
