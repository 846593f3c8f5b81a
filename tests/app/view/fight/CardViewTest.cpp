/*
 * Checks how a card picks its art from its id and how selection, mask and drop-target marks change
 * what is drawn. The tests read the result from the built art itself: the symbol and label of the
 * timeline, its named parts "line" and "bg", and the mask child. Without the built art each test
 * is skipped. Tests of drop targets need the card on a stage, because they move the stage's
 * pointer and then ask the card to look at it.
 */
#include "app/view/fight/CardView.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <memory>
#include <string>

#include "app/model/game/CardStyleData.h"
#include "app/view/common/ArtParts.h"
#include "platform/assets/Timeline.h"
#include "platform/display/Stage.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"

namespace app {
namespace {

class CardViewTest : public ::testing::Test {
 protected:
  testsupport::FakeArt art;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();

  void SetUp() override {
    if (!art.loaded) {
      GTEST_SKIP() << "the art is not built";
    }
  }
  // Runs after a skip too, so it relies on nothing that SetUp made.
  void TearDown() override { testsupport::dropSingletons(); }

  // Art that is not a timeline gives an empty label, so a wrong type shows up as a failed
  // comparison and not as a crash.
  static std::string label(const CardView& card) {
    const auto* clip = dynamic_cast<const platform::Timeline*>(card.art().get());
    return clip != nullptr ? clip->currentLabel() : "";
  }
  static std::string symbol(const CardView& card) {
    const auto* clip = dynamic_cast<const platform::Timeline*>(card.art().get());
    return clip != nullptr ? clip->symbolName() : "";
  }
  std::shared_ptr<CardView> onStage(int id) {
    auto card = CardView::create(id);
    card->setPosition(300, 200);
    stage->addChild(card);
    return card;
  }
};

TEST_F(CardViewTest, EveryIdItsArtAndCodes) {
  struct Row {
    int id;
    const char* art;
    int orgNum;
    int pointNum;
  };
  // Ids 0 to 9 are the x cards, with orgNum id + 12 and pointNum id + 1; ids 10 to 19 are the d
  // cards, with both numbers id - 9. So id 4 gives 16 and 5, and id 16 gives 7 and 7.
  const Row rows[] = {{0, "x1", 12, 1}, {4, "x5", 16, 5},    {9, "x10", 21, 10},  {10, "d1", 1, 1},
                      {16, "d7", 7, 7}, {19, "d10", 10, 10}, {-1, "beim", -1, -1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    const auto card = CardView::create(row.id);
    EXPECT_EQ(symbol(*card), row.art);
    EXPECT_EQ(card->_orgNum, row.orgNum);
    EXPECT_EQ(card->_pointNum, row.pointNum);
    EXPECT_FALSE(card->mouseChildren());
    EXPECT_FALSE(ArtParts::part(card->art(), "line")->visible());
    EXPECT_TRUE(card->isLight());
  }
  // A face that fell back to the back's art would show as "beim" here.
  for (int id = 0; id < 20; ++id) EXPECT_NE(symbol(*CardView::create(id)), "beim") << id;
}

TEST_F(CardViewTest, AnUnknownIdDrawsABackWithOneLine) {
  testsupport::captureDiagnostics();
  const auto card = CardView::create(27);
  EXPECT_EQ(testsupport::capturedDiagnostics(), "未知的牌,显示为牌背:id=27\n");
  EXPECT_EQ(symbol(*card), "beim");
  // A fresh capture, so the line reported for id 27 does not count against the valid ids.
  testsupport::captureDiagnostics();
  CardView::create(-1);
  CardView::create(5);
  EXPECT_EQ(testsupport::capturedDiagnostics(), "");
}

TEST_F(CardViewTest, SelectionShowsOnFacesOnly) {
  const auto face = CardView::create(3);
  face->isSelect(true);
  EXPECT_TRUE(face->isSelect());
  EXPECT_EQ(label(*face), "select");
  face->isSelect(false);
  EXPECT_EQ(label(*face), "normal");
  const auto back = CardView::create(-1);
  // A back remembers the flag, but its label stays "normal".
  back->isSelect(true);
  EXPECT_TRUE(back->isSelect());
  EXPECT_EQ(label(*back), "normal");
}

TEST_F(CardViewTest, MaskCoversAFaceOrTheBacksBody) {
  // The mask is found as the last child, so a child added above it in CardView would break this
  // lookup.
  const auto maskOf = [](const CardView& card) { return card.getChildAt(card.numChildren() - 1); };
  const auto face = CardView::create(12);
  EXPECT_FALSE(maskOf(*face)->visible());
  face->enableMask(true);
  EXPECT_FALSE(face->isLight());
  EXPECT_TRUE(maskOf(*face)->visible());
  EXPECT_EQ(maskOf(*face)->boundsIn(face.get()),
            (platform::Rect{0, 0, CardStyleData::CARD_SINGLE_WIDTH, CardStyleData::CARD_SINGLE_HEIGHT}));
  face->enableMask(false);
  EXPECT_TRUE(face->isLight());
  const auto back = CardView::create(-1);
  const auto body = ArtParts::part(back->art(), "bg");
  // A face's mask has the fixed card size, while a back's mask follows the size of its "bg" part.
  EXPECT_EQ(maskOf(*back)->boundsIn(back.get()), (platform::Rect{0, 0, body->width(), body->height()}));
}

TEST_F(CardViewTest, DropTargetMarks) {
  const auto card = onStage(7);
  const auto line = ArtParts::part(card->art(), "line");
  const auto bg = ArtParts::part(card->art(), "bg");
  const platform::Rect lineBox = line->boundsIn(nullptr);
  const platform::Rect bgBox = bg->boundsIn(nullptr);

  stage->pointerMove(lineBox.centre());
  card->hitMouse();
  EXPECT_TRUE(card->isHitLine());
  EXPECT_FALSE(card->isHitBg());
  EXPECT_EQ(label(*card), "normal");

  // Two pixels inside the right edge is still on the body but off the line, so only the body mark
  // may be set.
  stage->pointerMove({bgBox.right() - 2, bgBox.centre().y});
  card->hitMouse();
  EXPECT_FALSE(card->isHitLine());
  EXPECT_TRUE(card->isHitBg());

  stage->pointerMove({bgBox.right() + 40, bgBox.bottom() + 40});
  card->hitMouse();
  EXPECT_FALSE(card->isHitLine());
  EXPECT_FALSE(card->isHitBg());
  EXPECT_EQ(label(*card), "normal");

  // Sets the body mark again, so that initialize has something to clear.
  stage->pointerMove({bgBox.right() - 2, bgBox.centre().y});
  card->hitMouse();
  card->initialize();
  EXPECT_FALSE(card->isHitBg());
  EXPECT_FALSE(line->visible());
}

}  // namespace
}  // namespace app
