// A headless picture of the table's cards for a person to look at (screenshots/cards.png beside the build's
// application folder): the 20 faces, a back, a selected and a masked card, a seat's meld row, and the
// meld-choice dialog with a framed candidate.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/model/single/LibData.h"
#include "app/view/fight/CardView.h"
#include "app/view/fight/EatCardGroup.h"
#include "app/view/fight/JinPaiItem.h"
#include "app/view/fight/JinPaiView.h"
#include "app/view/windows/EatSelectWindow.h"
#include "platform/core/Scope.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/Sprite.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"

namespace app {
namespace {

TEST(CardPicture, FacesBackMeldRowAndDialog) {
  testsupport::FakeArt art;
  if (!art.loaded) {
    GTEST_SKIP() << "the art is not built";
  }
  platform::Scope scope;
  auto sheet = std::make_shared<platform::Sprite>();
  sheet->graphics().fillRect({0, 0, 1920, 1080}, 0x1E4A3A);
  // Small cards 一 to 十, then big cards 壹 to 拾, a back, a selected and a masked card.
  for (int id = 0; id < 20; ++id) {
    auto card = CardView::create(id);
    card->setPosition(40 + (id % 10) * 70, 40 + (id / 10) * 200);
    sheet->addChild(card);
  }
  auto back = CardView::create(-1);
  back->setPosition(760, 40);
  sheet->addChild(back);
  auto selected = CardView::create(6);
  selected->isSelect(true);
  selected->setPosition(760, 240);
  sheet->addChild(selected);
  auto masked = CardView::create(16);
  masked->enableMask(true);
  masked->setPosition(830, 240);
  sheet->addChild(masked);

  // A meld row: 吃 taken with its middle card, 碰, a 偎 of another seat, a 偎 turned up, a big 吃.
  const auto rowArt = LibData::instance()->getClass("fight.meldRow");
  ASSERT_NE(rowArt, nullptr);
  rowArt->setPosition(40, 470);
  sheet->addChild(rowArt);
  JinPaiView row(rowArt, scope);
  row.sEatCard(ClaimedMeld{3, 2, 3, 0}, 0);
  row.sEatCard(ClaimedMeld{5, 6, 6, 1}, 5);
  row.sEatCard(ClaimedMeld{4, 9, 9, 3}, 8);
  row.sEatCard(ClaimedMeld{4, 16, 16, 6}, 14);
  row.sEatCard(ClaimedMeld{3, 10, 12, 6}, 20);
  row.items()[3]->showWei();

  const auto dialog =
      EatSelectWindow::create(scope, {CpgData{3, 4, 2, 0, {}}, CpgData{3, 4, 3, 0, {}}, CpgData{3, 4, 4, 0, {}}});
  dialog->setPosition(1000, 40);
  sheet->addChild(dialog);
  dialog->group()->items()[1]->showBorder(true);

  auto image = platform::drawToImage(*sheet, 1920, 1080, {.background = 0xFF000000});
  const auto folder = std::filesystem::path(testsupport::distDir()).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(image->savePng((folder / "cards.png").string()));
  // A face and the background differ where the first card stands.
  EXPECT_NE(image->pixel(60, 120), image->pixel(20, 20));

  row.dispose();
  dialog->dispose();
  sheet->dispose();
  scope.dispose();
  testsupport::dropSingletons();
}

}  // namespace
}  // namespace app
