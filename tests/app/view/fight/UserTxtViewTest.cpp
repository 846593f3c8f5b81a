/*
 * Checks how the gold amount is shortened and how a player's name and gold go into the two text
 * fields and out again.
 */
#include "app/view/fight/UserTxtView.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/model/UserInfo.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "tests/app/model/single/DropSingletons.h"

namespace app {
namespace {

TEST(UserTxtView, GoldShortFormAboveNinetyNineMillion) {
  // 100000000 / 10000 = 10000, shown with a W; 99999999, just one less, keeps its digits.
  EXPECT_EQ(UserTxtView::shortGold(100000000), "10000W");
  EXPECT_EQ(UserTxtView::shortGold(99999999), "99999999");
  EXPECT_EQ(UserTxtView::shortGold(0), "0");
  EXPECT_EQ(UserTxtView::shortGold(-5), "-5");
}

TEST(UserTxtView, NicknameIsPlainTextAndLeavingEmptiesBoth) {
  auto art = std::make_shared<platform::Sprite>();
  auto name = std::make_shared<platform::TextField>();
  name->setName("nameTxt");
  auto gold = std::make_shared<platform::TextField>();
  gold->setName("goldTxt");
  art->addChild(name);
  art->addChild(gold);
  UserTxtView view(art);
  auto player = std::make_shared<UserInfo>();
  // Tags and an entity go in, so reading the name as markup would change the text compared below.
  player->_nikeName = "<b>x</b>&amp;";
  player->score(123);
  view.loadData(player);
  EXPECT_EQ(name->text(), "<b>x</b>&amp;");
  EXPECT_EQ(gold->text(), "123");
  view.initialize();
  EXPECT_FALSE(view.playerData());
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(gold->text(), "");
  view.dispose();
  testsupport::dropSingletons();
}

}  // namespace
}  // namespace app
