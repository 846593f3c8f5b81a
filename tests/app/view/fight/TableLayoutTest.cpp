// Where the table's pieces stand on the built art, as a player sees them: on the screen, and clear of each
// other where they show at the same time.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "app/view/common/ArtParts.h"
#include "app/view/fight/CardView.h"
#include "app/view/fight/GetCardView.h"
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

}  // namespace
}  // namespace app
