// Headless pictures of the table's own windows, written beside the build's application folder for a person
// to look at: a won hand's result (screenshots/result-won.png), a drawn hand's banner (result-drawn.png) and
// the problem report opened by the table's report button (report.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/game/FightRecords.h"
#include "app/model/game/FightStaticData.h"
#include "app/model/single/FightData.h"
#include "app/view/View.h"
#include "app/view/common/ArtParts.h"
#include "app/view/fight/FightView.h"
#include "app/view/windows/AdmitButView.h"
#include "app/view/windows/GameEndView.h"
#include "app/view/windows/WindowsCommonListView.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "tests/app/view/ViewFixture.h"

namespace app {
namespace {

// Puts the whole table on a real stage and saves what it draws. The pictures are for the eye; the
// checks beside them cover little more than that the right window is open.
class TableWindowScreenshotTest : public testsupport::ViewFixture {
 protected:
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<FightData> fight = FightData::instance();

  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so without built art no test touches
    // the half-prepared view.
    if (!art.loaded) {
      GTEST_SKIP() << "the art is not built";
    }
    room->_gameName = "Tolvane";
    room->_roomName = "Tolvane金币房间";
    start(0);
    stage->addChild(main);
    view->fightView()->continueInitialize();
  }

  // Draws the stage at 1920 × 1080 over opaque black into a folder next to the application folder,
  // making it if needed. A failed save fails the test but does not stop it, and the image is
  // returned for pixel checks.
  std::shared_ptr<platform::BitmapData> shoot(const std::string& file) {
    auto image = platform::drawToImage(*stage, 1920, 1080, {.background = 0xFF000000});
    const auto folder = std::filesystem::path(testsupport::distDir()).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(image->savePng((folder / file).string()));
    return image;
  }
  static GameEndUserData row(const std::string& name, std::int64_t gain) {
    GameEndUserData data;
    data._userInfo->_nikeName = name;
    data._addGold = gain;
    return data;
  }
};

TEST_F(TableWindowScreenshotTest, AWonHandsResult) {
  auto end = std::make_shared<GameEndRecord>();
  end->huBtSeat = 0;
  end->yingXi = 15;
  end->xiArray[0] = 3;
  end->xiArray[9] = 2;
  // Slot 15 doubles in room mode 2, which is set below. The total is then 15 + 3 for slot 0, and
  // 15 more for each of the two doubles: 48.
  end->xiArray[15] = 2;
  end->allLiuZi = 40;
  end->cpgDataListOb.cpgDataListArr = {
      CpgData::meld(FightStaticData::TYPE_KE_PENG, 6, 6, 6), CpgData::meld(FightStaticData::TYPE_SHUN_CHI, 10, 11, 6),
      CpgData::meld(FightStaticData::TYPE_KE, 1, 1, 3), CpgData::meld(FightStaticData::TYPE_SHUN_CHI, 3, 3, 0)};
  end->cpgDataListOb.num = 4;
  fight->_gameEndOb = end;
  fight->_roomMode = 2;
  fight->_balanceList = {row("张三", 12), row("李四", -6), row("王五", -6)};
  raise(*view, Events::SHOW_WINDOW, ShowWindowData{"gameEnd"});
  const auto window = std::dynamic_pointer_cast<GameEndView>(view->windows()->GetWindow(GameEndView::NAME));
  ASSERT_NE(window, nullptr);
  const auto image = shoot("result-won.png");
  // A loose check that something was drawn here: the pixel differs from the background colour. It
  // does not tell the window from the table behind it.
  EXPECT_NE(image->pixel(960, 400), 0xFF000000u);
}

TEST_F(TableWindowScreenshotTest, ADrawnHandsBanner) {
  auto end = std::make_shared<GameEndRecord>();
  end->huBtSeat = -1;
  fight->_gameEndOb = end;
  raise(*view, Events::SHOW_WINDOW, ShowWindowData{"gameEnd"});
  const auto window = std::dynamic_pointer_cast<GameEndView>(view->windows()->GetWindow(GameEndView::NAME));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->banner()->visible());
  shoot("result-drawn.png");
  // The picture is taken first, because this advance runs the banner's timer out and the window is
  // gone afterwards.
  loop.advance(GameEndView::HUANG_ZHUANG_MS);
  EXPECT_EQ(view->windows()->GetWindow(GameEndView::NAME), nullptr);
}

TEST_F(TableWindowScreenshotTest, TheReportButtonTakesAPictureOfTheWholeScreenAndOpensTheReport) {
  // Taken before the report opens. The report's own picture must match this one, which shows that
  // it was captured before the report window could cover the table.
  const auto before = shoot("table.png");
  raise(*view->fightView(), Events::ADMIT_BUG);
  const auto report = std::dynamic_pointer_cast<AdmitButView>(view->windows()->GetWindow(AdmitButView::NAME));
  ASSERT_NE(report, nullptr);
  const auto& picture = report->picture()->bitmapData();
  ASSERT_EQ(picture->width(), 1920);
  ASSERT_EQ(picture->height(), 1080);
  // Samples near the top left corner, at the centre and near the bottom right corner, so a shifted
  // or cropped picture is likely to differ somewhere.
  for (const auto& [x, y] : {std::pair{20, 20}, std::pair{960, 540}, std::pair{1900, 1060}}) {
    EXPECT_EQ(picture->pixel(x, y), before->pixel(x, y)) << "the screen as shown at " << x << "," << y;
  }
  // The text is there for the saved picture; an art without the input field leaves it out and does
  // not fail the test.
  if (const auto input = std::dynamic_pointer_cast<platform::TextField>(ArtParts::part(report->art(), "inputTxt"))) {
    input->setText("出牌的时候卡住了，点了出牌按钮没有反应");
  }
  shoot("report.png");
}

}  // namespace
}  // namespace app
