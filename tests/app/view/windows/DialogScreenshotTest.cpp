// Headless pictures of an alert and a question over the hall, written beside the build's application folder
// (screenshots/alert.png, screenshots/question.png) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/view/View.h"
#include "app/view/windows/AskView.h"
#include "app/view/windows/WindowsCommonListView.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/Stage.h"
#include "tests/app/view/ViewFixture.h"

namespace app {
namespace {

class DialogScreenshotTest : public testsupport::ViewFixture {
 protected:
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();

  void SetUp() override {
    if (!art.loaded) {
      GTEST_SKIP() << "the art is not built";
    }
    room->_gameName = "Tolvane";
    room->_roomName = "Tolvane金币房间";
    start(2);
    stage->addChild(main);
  }

  std::shared_ptr<platform::BitmapData> shoot(const std::string& file) {
    loop.advance(600);  // the scale-in has ended
    auto image = platform::drawToImage(*stage, 1920, 1080, {.background = 0xFF000000});
    const auto folder = std::filesystem::path(testsupport::distDir()).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(image->savePng((folder / file).string()));
    return image;
  }
};

// The colour at the screen's centre differs from the hall's once a window stands there.
TEST_F(DialogScreenshotTest, AnAlertAndAQuestionOverTheHall) {
  const auto hall = platform::drawToImage(*stage, 1920, 1080, {.background = 0xFF000000});
  view->windows()->ShowWindow("桌子已满员,请选择其它桌子进入！");
  const auto alert = shoot("alert.png");
  EXPECT_NE(alert->pixel(960, 540), hall->pixel(960, 540));
  EXPECT_EQ(alert->pixel(20, 20), hall->pixel(20, 20)) << "the mask shows nothing";
  view->windows()->ClearAllWindow();

  app::raise(*view, Events::ASK_ALERT,
             AskRequest{"forceQuit", {"正在游戏中，强退将会扣除更多游戏币，您确定要强退么？"}});
  const auto question = shoot("question.png");
  EXPECT_NE(question->pixel(960, 540), hall->pixel(960, 540));
}

}  // namespace
}  // namespace app
