// A headless picture of a full table in the middle of a hand, written beside the build's application folder
// (screenshots/table.png) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/model/game/ClaimedMeld.h"
#include "app/model/game/FightStaticData.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/JinPaiView.h"
#include "app/view/fight/UserTimeView.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "tests/app/view/fight/MidHand.h"
#include "tests/app/view/fight/TableFixture.h"

namespace app {
namespace {

class TableScreenshotTest : public testsupport::TableFixture {};

TEST_F(TableScreenshotTest, AFullTableMidHand) {
  start(0);
  testsupport::midHand(*table);
  loop.advance(2000);
  const auto image = platform::drawToImage(*stage, 1920, 1080, {.background = 0xFF000000});
  const auto folder = std::filesystem::path(testsupport::distDir()).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(image->savePng((folder / "table.png").string()));
  // The bottom hand's cards stand over the table's background at the lower middle.
  const auto& hand = *bottom().handCardContain();
  const auto at = hand.boundsIn(nullptr);
  EXPECT_GT(at.width, 500);
  EXPECT_GT(at.y, 600);
  EXPECT_LT(at.bottom(), 1080);
  EXPECT_TRUE(checks.empty());
}

}  // namespace
}  // namespace app
