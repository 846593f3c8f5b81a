/*
 * Checks how a claimed meld is drawn and how melds line up in a player's row. Each meld card has a
 * face half and a back half; the helpers turn what is visible into short strings, so a test can
 * compare a whole meld at once. Single melds are tested for their faces, shading, spacing, hover
 * and border, and the row for appending, its total text, its written list and its clearing. The
 * pictures come from the art loaded by the fixture, without which the tests are skipped.
 */
#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <memory>
#include <string>
#include <vector>

#include "app/model/game/FightStaticData.h"
#include "app/model/single/LibData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/fight/JinPaiItem.h"
#include "app/view/fight/JinPaiView.h"
#include "platform/core/Scope.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"

namespace app {
namespace {

constexpr int CHI = FightStaticData::TYPE_SHUN_CHI;
constexpr int WEI = FightStaticData::TYPE_KE;
constexpr int PENG = FightStaticData::TYPE_KE_PENG;

// What one meld card shows: "face <frame>" or "back"; a shaded face ends in "*".
std::string look(const std::shared_ptr<platform::DisplayObject>& card) {
  const auto face = ArtParts::part(card, "visibleCard");
  const auto back = ArtParts::part(card, "invisibleCard");
  // Exactly one half should be visible; any other state gets its own text, so it cannot match an
  // expected look.
  if (back->visible() == face->visible()) {
    return "both or neither";
  }
  if (back->visible()) {
    return "back";
  }
  const auto shade = ArtParts::part(face, "maskMc");
  // A face counts as shaded only above an alpha of 0.3, so a fainter mask still reads as plain.
  return "face " + std::to_string(ArtParts::currentFrame(face.get())) + (shade->alpha() > 0.3 ? "*" : "");
}

std::vector<std::string> looks(const JinPaiItem& item) {
  std::vector<std::string> out;
  for (const auto& card : item.cards()) out.push_back(look(card));
  return out;
}

class MeldViewTest : public ::testing::Test {
 protected:
  testsupport::FakeArt art;
  platform::Scope scope;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();

  void SetUp() override {
    if (!art.loaded) {
      GTEST_SKIP() << "the art is not built";
    }
  }
  void TearDown() override {
    scope.dispose();
    testsupport::dropSingletons();
  }
  // Builds a meld with no gap between its cards; hovering reveals nothing unless canShowWei is
  // passed.
  std::shared_ptr<JinPaiItem> item(int type, int first, int eat = 0, bool canShowWei = false) {
    return JinPaiItem::create(scope, CpgData::meld(type, first, eat, 0), 0, canShowWei);
  }
};

TEST_F(MeldViewTest, EachTypeSetsItsCardsUp) {
  using Looks = std::vector<std::string>;
  struct Case {
    const char* name;
    int type;
    int first;
    int eat;
    Looks shown;
  };
  // The face frame is id + 12 for ids 0 to 9 and id - 9 for 10 to 19, so id 2 gives 14 and id 19
  // gives 10. In a 吃 the shaded card is the eaten one: first 2, eaten 3 marks the second. Starting
  // at 8, a run would cross into the other suit, so backs appear.
  const std::vector<Case> cases = {
      {"吃 taken with its middle card shades the middle", CHI, 2, 3, {"face 14", "face 15*", "face 16"}},
      {"吃 of big cards taken with the lowest", CHI, 10, 10, {"face 1*", "face 2", "face 3"}},
      {"碰 shows three faces", PENG, 19, 19, {"face 10", "face 10", "face 10"}},
      {"偎 shows three backs", WEI, 6, 6, {"back", "back", "back"}},
      {"吃 across the suits shows backs", CHI, 8, 8, {"back", "back", "back"}},
      {"碰 of no card shows backs", PENG, -1, -1, {"back", "back", "back"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture brackets just the building of the meld; its text is dropped because this test
    // judges the looks alone.
    testsupport::captureDiagnostics();
    const auto meld = item(c.type, c.first, c.eat);
    testsupport::capturedDiagnostics();
    EXPECT_EQ(looks(*meld), c.shown);
  }
}

TEST_F(MeldViewTest, CardsStandOneAboveTheOther) {
  // The last argument is the gap, here 3, so each card starts one height plus 3 below the one
  // before.
  const auto meld = JinPaiItem::create(scope, CpgData::meld(PENG, 4, 4, 1), 3);
  const double h = meld->cards()[0]->height();
  EXPECT_EQ(meld->cards()[1]->y(), h + 3);
  EXPECT_EQ(meld->cards()[2]->y(), 2 * (h + 3));
  EXPECT_FALSE(meld->mouseChildren());
}

TEST_F(MeldViewTest, WeiRevealsOnHoverOnlyWhereAllowed) {
  auto own = item(WEI, 16, 16, true);
  auto other = item(WEI, 16, 16, false);
  // The melds stand 300 apart so that the pointer can be over one without touching the other.
  own->setPosition(100, 100);
  other->setPosition(400, 100);
  stage->addChild(own);
  stage->addChild(other);
  // Bounds taken with a null target are used as stage coordinates, which pointerMove expects.
  const auto centre = [](const std::shared_ptr<JinPaiItem>& m) { return m->boundsIn(nullptr).centre(); };

  stage->pointerMove(centre(own));
  EXPECT_EQ(looks(*own), (std::vector<std::string>{"face 7", "face 7", "face 7"}));
  // Moving to the other meld also takes the pointer off the first, which must turn face down
  // again.
  stage->pointerMove(centre(other));
  EXPECT_EQ(looks(*own), (std::vector<std::string>{"back", "back", "back"}));
  EXPECT_EQ(looks(*other), (std::vector<std::string>{"back", "back", "back"}));

  // Unlike hovering, showWei turns up the first card alone, and it works even where hovering is
  // not allowed.
  other->showWei();
  EXPECT_EQ(looks(*other), (std::vector<std::string>{"face 7", "back", "back"}));
  // Only a 偎 turns up.
  auto peng = item(PENG, 3);
  peng->showWei();
  EXPECT_EQ(looks(*peng), (std::vector<std::string>{"face 15", "face 15", "face 15"}));
}

TEST_F(MeldViewTest, BorderFramesTheThreeCards) {
  const auto meld = item(CHI, 0, 1);
  const platform::Rect plain = meld->localBounds();
  meld->showBorder(true);
  const platform::Rect framed = meld->localBounds();
  // The border adds one pixel on every side, so x moves by 1 while width and height grow by 2.
  EXPECT_EQ(framed.x, plain.x - 1);
  EXPECT_EQ(framed.width, plain.width + 2);
  EXPECT_EQ(framed.height, plain.height + 2);
  meld->showBorder(false);
  // Hiding the border must restore the exact earlier bounds, or melds placed by width would shift.
  EXPECT_EQ(meld->localBounds(), plain);
}

TEST_F(MeldViewTest, RowAppendsMeldsSideBySideWithItsTotal) {
  const auto mc = LibData::instance()->getClass("fight.meldRow");
  ASSERT_NE(mc, nullptr);
  JinPaiView row(mc, scope);
  const auto text = ArtParts::textPart(mc, "huXiTxt");
  EXPECT_EQ(text->text(), "0");
  EXPECT_EQ(row.getJinCard(), "");
  EXPECT_EQ(row.getAllNum(), 0);

  row.sEatCard(ClaimedMeld{CHI, 2, 3, 0}, 0);
  // The second argument is the new total to show, not an amount to add: the text ends at the last
  // value given. 4294967300 is past 2^32, so it would be cut in a 32-bit integer.
  row.sEatCard(ClaimedMeld{PENG, 3, 3, 1}, 4);
  row.sEatCard(ClaimedMeld{WEI, 17, 17, 6}, 4294967300, true);
  EXPECT_EQ(text->text(), "4294967300");
  ASSERT_EQ(row.items().size(), 3u);
  const double w = row.items()[0]->width();
  EXPECT_EQ(row.items()[1]->x(), w);
  EXPECT_EQ(row.items()[2]->x(), 2 * w);
  EXPECT_EQ(row.items()[0]->parent()->x(), 2);
  EXPECT_EQ(row.items()[0]->parent()->y(), 5);
  // Three melds of three cards make 9.
  EXPECT_EQ(row.getAllNum(), 9);
  // Commas part the cards, a bar parts the melds and a full stop ends the list; a row without
  // melds gives an empty string instead.
  EXPECT_EQ(row.getJinCard(), "小三,小四,小五|小四,小四,小四|大捌,大捌,大捌。");

  row.showAllWei();
  EXPECT_EQ(looks(*row.items()[2]), (std::vector<std::string>{"face 8", "back", "back"}));

  // A reset must drop the melds and set the text back to 0 before the row is filled for another
  // hand.
  row.initialize();
  EXPECT_TRUE(row.items().empty());
  EXPECT_EQ(text->text(), "0");
  // The whole row is filled in one call from a list, with 3 as the total to show.
  row.showAllEat({CpgData::meld(PENG, 11, 11, 3), CpgData::meld(CHI, 15, 16, 0)}, 3, false);
  EXPECT_EQ(text->text(), "3");
  EXPECT_EQ(row.getJinCard(), "大贰,大贰,大贰|大陆,大柒,大捌。");
  row.dispose();
  EXPECT_TRUE(row.items().empty());
}

}  // namespace
}  // namespace app
