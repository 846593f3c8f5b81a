// A seat's discards and its shown-card spot, on the built art.
#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/model/game/CardStyleData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/fight/CardView.h"
#include "app/view/fight/GetCardView.h"
#include "app/view/fight/QiPaiView.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/FilterRendering.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Sprite.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"

namespace app {
namespace {

// Each test puts its view on the shared spot and disposes it before TearDown drops the singletons.
class SeatPiecesTest : public ::testing::Test {
 protected:
  testsupport::FakeArt art;
  std::shared_ptr<platform::Sprite> spot = std::make_shared<platform::Sprite>();

  void SetUp() override {
    if (!art.loaded) {
      GTEST_SKIP() << "the art is not built";
    }
    // A place away from the origin, so that a view reporting the spot's position can be told from
    // one reporting zero.
    spot->setPosition(931, 40);
  }
  void TearDown() override { testsupport::dropSingletons(); }

  // The spot's pixel 1 px left of the card, half-way down: (alpha, red, green, blue).
  std::array<int, 4> besideTheCard() {
    platform::DrawOptions options;
    // Shifts the drawing by 10 in both directions. The card's left edge then falls on x = 10, and
    // pixel 9 is the first one outside it; unshifted, the halo would lie beyond the image.
    options.transform = {1, 1, 10, 10};
    const auto image = platform::drawToImage(*spot, 90, 180, options);
    const std::uint32_t argb = image->pixel(9, 90);
    return {static_cast<int>(argb >> 24), static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
  }
};

TEST_F(SeatPiecesTest, DiscardsStandInRowsOfFiveAtTheirFaces) {
  QiPaiView view(spot);
  ASSERT_EQ(spot->numChildren(), 1) << "one container at the art's origin";
  const auto& box = view.container();
  EXPECT_EQ(box->x(), 0);
  EXPECT_EQ(box->y(), 0);
  std::vector<int> ids;
  for (int i = 0; i < 11; ++i) {
    // Even places take their own number and odd ones 10 more: 0, 11, 2, 13 and so on up to 10.
    // Eleven cards are the fewest that open a third row.
    ids.push_back(i % 2 == 0 ? i : 10 + i);
  }
  view.addList(ids);
  ASSERT_EQ(box->numChildren(), 11);
  struct Row {
    int n;
    double x, y;
  };
  // The number n counts from 1. Places are 68 apart both ways: the 5th stands at 4 * 68 = 272, the
  // 6th wraps to x = 0, y = 68, and the 11th to y = 136.
  for (const Row row : {Row{1, 0, 0}, Row{5, 272, 0}, Row{6, 0, 68}, Row{10, 272, 68}, Row{11, 0, 136}}) {
    SCOPED_TRACE(row.n);
    const auto item = box->getChildAt(row.n - 1);
    EXPECT_EQ(item->x(), row.x);
    EXPECT_EQ(item->y(), row.y);
  }
  // Card 0 (小一) has face code 12, card 11 (大贰) face code 2.
  EXPECT_EQ(ArtParts::currentFrame(box->getChildAt(0).get()), 12);
  EXPECT_EQ(ArtParts::currentFrame(box->getChildAt(1).get()), 2);
  EXPECT_EQ(ArtParts::currentFrame(box->getChildAt(10).get()), 1) << "card 10 (大壹)";
  // Empties the container but leaves it on the spot. Only dispose takes the container away.
  view.initialize();
  EXPECT_EQ(box->numChildren(), 0);
  EXPECT_EQ(view.getQiPaiCard(), "");
  view.dispose();
  EXPECT_EQ(spot->numChildren(), 0);
}

TEST_F(SeatPiecesTest, TheDiscardsReportNamesEachCardAndEndsWithAFullStop) {
  QiPaiView view(spot);
  EXPECT_EQ(view.getQiPaiCard(), "");
  view.addItem(0);
  EXPECT_EQ(view.getQiPaiCard(), "小一。");
  view.addItem(19);
  view.addItem(5);
  // The comma stands between names and the full stop only at the end, so adding a card changes the
  // earlier ending.
  EXPECT_EQ(view.getQiPaiCard(), "小一，大拾，小六。");
  view.dispose();
}

TEST_F(SeatPiecesTest, ServerIdsThatAreNoFaceAndDiscardsBeyondTheDeckAreLeftOut) {
  QiPaiView view(spot);
  testsupport::DiagnosticsCapture::start();
  // Of these four only 3 is a face, as faces run from 0 to 19. The others are logged and take no
  // place in the row.
  view.addList({-1, 20, 1 << 30, 3});
  for (std::size_t i = 0; i < QiPaiView::MAX_DISCARDS + 5; ++i) {
    view.addItem(7);
  }
  const std::string lines = testsupport::DiagnosticsCapture::stop();
  // The 3 already fills one place, so of the MAX_DISCARDS + 5 cards added afterwards the last six
  // are refused.
  EXPECT_EQ(view.count(), QiPaiView::MAX_DISCARDS);
  EXPECT_EQ(view.container()->getChildAt(0)->x(), 0) << "the first shown discard takes the first place";
  EXPECT_NE(lines.find("id=-1"), std::string::npos);
  EXPECT_NE(lines.find("id=20"), std::string::npos);
  view.dispose();
}

TEST_F(SeatPiecesTest, APlayedCardShowsPlainAndATurnedUpCardGlowsRed) {
  GetCardView view(spot);
  // The spot and its children take no pointer input.
  EXPECT_FALSE(spot->mouseEnabled());
  EXPECT_FALSE(spot->mouseChildren());
  EXPECT_EQ(view.x(), 931);
  EXPECT_EQ(view.y(), 40);

  view.updateCard(4, false);
  ASSERT_TRUE(view.card());
  EXPECT_EQ(view.card()->_id_t, 4);
  EXPECT_EQ(view.card()->x(), 0);
  EXPECT_EQ(view.card()->y(), 0);
  EXPECT_TRUE(platform::filters(*view.card()).empty());
  EXPECT_EQ(spot->numChildren(), 1);
  EXPECT_EQ(besideTheCard()[0], 0) << "no glow around a played card";

  // Called without clear() in between: the new card must replace the old one and not lie on top of
  // it.
  view.updateCard(13, true);
  ASSERT_EQ(spot->numChildren(), 1) << "the spot holds one card";
  EXPECT_EQ(view.card()->_id_t, 13);
  const auto glow = platform::filters(*view.card());
  ASSERT_EQ(glow.size(), 1u);
  EXPECT_NE(dynamic_cast<const platform::GlowFilter*>(glow.front().get()), nullptr);
  // A blur of 6 reaches half of it beyond the card.
  const auto margins = glow.front()->margins();
  // Half of 6 is 3, so the halo covers x = 7 to 9 in the picture from besideTheCard(), and the
  // sampled pixel 9 is inside it.
  EXPECT_EQ(margins.left, 3);
  EXPECT_EQ(margins.top, 3);
  const auto halo = besideTheCard();
  EXPECT_GT(halo[0], 128) << "a strong halo beside the card";
  EXPECT_GT(halo[1], 200);
  EXPECT_LT(halo[2], 40);
  EXPECT_LT(halo[3], 40);

  // Takes the card away and leaves none to ask for, so card() must be tested before it is used.
  view.clear();
  EXPECT_EQ(spot->numChildren(), 0);
  EXPECT_FALSE(view.card());
  view.dispose();
}

TEST_F(SeatPiecesTest, ABackAtTheSpotHasTheSizeOfASingleCard) {
  GetCardView view(spot);
  // The id -1 gives a back, not a refusal as in the discards. The glow is on, yet the size below
  // is that of the bare card.
  view.updateCard(-1, true);
  ASSERT_TRUE(view.card());
  EXPECT_DOUBLE_EQ(view.card()->width(), CardStyleData::CARD_SINGLE_WIDTH);
  EXPECT_DOUBLE_EQ(view.card()->height(), CardStyleData::CARD_SINGLE_HEIGHT);
  view.dispose();
  // The card was still shown, so dispose removes it without a clear() first.
  EXPECT_EQ(spot->numChildren(), 0);
}

}  // namespace
}  // namespace app
