// Headless pictures of the table's panel and effects for a person to look at (screenshots/ beside the build's
// application folder): the panel during a hand with a claim prompt and its countdown, the start banner
// about to land, and the 胡 animation with its coloured firework.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/model/single/LibData.h"
#include "app/view/fight/FightMovieManager.h"
#include "app/view/fight/FireworkColours.h"
#include "app/view/fight/McMovieManager.h"
#include "app/view/fight/UserTimeView.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/FilterRendering.h"
#include "tests/app/view/fight/PanelFixture.h"

namespace app {
namespace {

class PanelPictureTest : public testsupport::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    if (IsSkipped()) {
      return;
    }
    // The table's felt under the panel, as the table view shows it.
    if (auto felt = LibData::instance()->getClass("fight.gameBg")) {
      parent->addChildAt(felt, 0);
    }
  }
  std::shared_ptr<platform::BitmapData> save(const std::string& name) {
    auto image = platform::drawToImage(*parent, 1920, 1080, {.background = 0xFF000000});
    const auto folder = std::filesystem::path(testsupport::distDir()).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(image->savePng((folder / name).string()));
    return image;
  }
  McMovieManager& movies() const { return *fight->movieManager()->mcMovieManger(); }
};

TEST_F(PanelPictureTest, ThePanelWithAClaimPrompt) {
  panel().startGame();
  panel().showBaseOperation();
  prompt(FightOperateBtnList::Options{false, true, true});
  loop.advance(3000);
  EXPECT_EQ(panel().vulOperateTimer()->countNum(), 11);
  const auto image = save("panel-prompt.png");
  const auto claim = panel().vulOperateContain()->boundsIn(nullptr);
  EXPECT_NE(image->pixel(static_cast<int>(claim.x + 10), static_cast<int>(claim.bottom() - 6)), image->pixel(20, 1070))
      << "the claim panel is drawn in place";
}

TEST_F(PanelPictureTest, TheStartBanner) {
  panel().startGame();
  movies().startGame();
  loop.advance(900);
  save("start-banner.png");
  EXPECT_TRUE(raised.empty()) << "not landed yet";
}

TEST_F(PanelPictureTest, TheHuAnimationWithItsFirework) {
  FireworkColours::install(art.space, scope);
  panel().startGame();
  movies().showHuMovie();
  loop.advance(700);
  save("hu-effect.png");
  const auto hu = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
      fight->movieManager()->mcMovieContainer()->getChildByName("hu"));
  ASSERT_NE(hu, nullptr);
  const auto firework = hu->getChildAs<platform::DisplayObjectContainer>("yanHua");
  ASSERT_NE(firework, nullptr);
  EXPECT_FALSE(platform::colorTransform(*firework->getChildByName("yh1")).isIdentity()) << "the sparks are coloured";
}

}  // namespace
}  // namespace app
