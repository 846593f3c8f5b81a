// The lobby's main object: its host callbacks, the back key and quitting.
#include "application/VantorGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/event/Raise.h"
#include "app/view/windows/AlertView.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/view/game/GameListHall.h"
#include "application/view/game/SceneView.h"
#include "application/view/game/hall/HallUserInfo.h"
#include "application/view/loading/LoadingView.h"
#include "application/control/http/Http.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/control/socket/SocketLink.h"
#include "application/view/windows/AskView.h"
#include "platform/display/PointerEvent.h"
#include "tests/support/PumpUntil.h"
#include "application/view/View.h"
#include "application/view/windows/WindowsCommonListView.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Stage.h"
#include "platform/system/AppFolder.h"
#include "tests/support/Diagnostics.h"
#include "tests/support/TestPaths.h"
#include "tests/app/model/single/DropSingletons.h"

namespace application {
namespace {

// Runs the lobby's main object on a manual clock and a loop that the test pumps, with the process
// exit replaced by a list of codes. SetUp creates the game, puts it on a stage and settles the
// loop so that the windows find their art. The tests then call the functions a module would call,
// or raise events on the views, and read the outcome from the open windows, the hall and the
// singletons. Those singletons outlive a fixture, so TearDown puts them back after the game and
// its scope are gone.
class VantorGameTest : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::vector<int> exits;
  std::shared_ptr<VantorGame> game;

  void SetUp() override {
    platform::AppFolder::set(testsupport::distDir());
    VantorGame::Program program;
    program.exit = [this](int code) { exits.push_back(code); };
    // Drops the callback, so work put off by a number of frames does not run here.
    program.afterFrames = [](int, std::function<void()>) {};
    program.openAddress = [](const std::string&) { return false; };
    game = VantorGame::create(scope, loop, nullptr, std::move(program), 100);
    stage->addChild(game);
    // The start-up queue's packages are in: the windows find their art.
    loop.settle();
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the game leaves the stage and is released before the scope it was
    // created with is disposed.
    stage->removeChild(game);
    game.reset();
    scope.dispose();
    Http::getInstance().unbind();
    ConfigData::instance()->_myUserInfo.reset();
    // The music switch test changes this flag in the singleton, so it goes back to on for the next
    // test.
    ConfigData::instance()->_isOpenSound = true;
    LibData::instance()->setSymbolSource(nullptr);
    platform::AppFolder::reset();
    testsupport::dropSingletons();
  }
  // Texts of the open alerts in window order. Windows that are not an app::AlertView, such as the
  // busy window, fail the cast and are left out; questions pass it, which is how the back key test
  // reads its text.
  std::vector<std::string> alertTexts() const {
    std::vector<std::string> texts;
    for (const auto& name : game->view().windows().windowNames()) {
      if (const auto alert = std::dynamic_pointer_cast<app::AlertView>(game->view().windows().GetWindow(name))) {
        texts.push_back(alert->alertText());
      }
    }
    return texts;
  }
};

TEST_F(VantorGameTest, TheModulesAlertClosesEveryWindowFirst) {
  game->view().windows().ShowWindow("一");
  game->view().windows().ShowBusy("忙");
  game->showAlert("网络错误，请检查连接情况后重新登陆!");
  EXPECT_EQ(alertTexts(), std::vector<std::string>{"网络错误，请检查连接情况后重新登陆!"});
  EXPECT_EQ(game->view().windows().GetWindow("busy"), nullptr);
}

// The smallest record a module can hand over: it answers with its gold and nothing else.
struct GameUser : app::IGameUser {
  explicit GameUser(int curGold) : gold_(curGold) {}
  int curGold() const override { return gold_; }
  int gold_;
};

TEST_F(VantorGameTest, TheModulesRecordAndMusicSwitchReachTheLobby) {
  // With no user record the call must neither crash nor create one.
  game->updateUser(GameUser{500});
  EXPECT_EQ(ConfigData::instance()->_myUserInfo, nullptr) << "nobody logged in: nothing changes";
  ConfigData::instance()->_myUserInfo = std::make_shared<UserInfo>();
  game->updateUser(GameUser{1234});
  EXPECT_DOUBLE_EQ(ConfigData::instance()->_myUserInfo->_gold, 1234);
  // Compares the pointers: the panel has to show the very record in ConfigData, not another one
  // with equal values.
  EXPECT_EQ(game->view().sceneView().gameListHall().userInfo().shownUser(), ConfigData::instance()->_myUserInfo)
      << "the panel is redrawn from the record";
  game->setMusic(false);
  EXPECT_FALSE(ConfigData::instance()->_isOpenSound);
  game->setMusic(true);
  EXPECT_TRUE(ConfigData::instance()->_isOpenSound);
}

TEST_F(VantorGameTest, QuittingEndsWithZeroOnce) {
  game->quit();
  // The second call must not report an exit again, so the list holds a single 0.
  game->quit();
  EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(VantorGameTest, TheBackKeyAsksInsteadOfLeaving) {
  // Start-up may have opened windows of its own, and the comparison below expects the question to
  // be the only text.
  game->view().windows().ClearAllWindow();
  EXPECT_FALSE(stage->keyDown(platform::Key::Back, 27)) << "the default (leaving) is suppressed";
  ASSERT_EQ(alertTexts(), std::vector<std::string>{VantorGame::QUIT_TEXT});
  EXPECT_TRUE(exits.empty());
}

TEST_F(VantorGameTest, ALoginLinkThatFailsAsksAndBothAnswersEndTheLobby) {
  // Without a network the web calls fail and start-up goes on to the login window and the link, which fails.
  ASSERT_TRUE(testsupport::pumpUntil(loop, [this] {
    // Searches the texts instead of comparing the whole list, so other alerts open at that moment
    // do not matter.
    for (const auto& text : alertTexts()) {
      if (text == SocketLink::NOT_FOUND_TEXT) return true;
    }
    return false;
  }));
  EXPECT_NE(game->view().windows().GetWindow("login"), nullptr) << "nobody is logged in";
  EXPECT_TRUE(game->view().mouseChildren()) << "the error gives input back for the question";
  for (const auto& name : game->view().windows().windowNames()) {
    // The question is found by its type, since its window name is not known here.
    if (const auto ask = std::dynamic_pointer_cast<AskView>(game->view().windows().GetWindow(name))) {
      const auto art = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(ask->art());
      const auto cancel = art->getChildByName("btnCancel");
      platform::PointerEvent click(platform::PointerEvent::kClick, cancel->localToGlobal({1, 1}), true, false);
      cancel->dispatchEvent(click);
    }
  }
  // Cancel ends the lobby here, unlike the back key's question, where Cancel only closes the
  // window.
  EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(VantorGameTest, TheRootViewIsItsOnlyChildWithTheLoadingBarAndTheWindows) {
  ASSERT_EQ(game->numChildren(), 1);
  EXPECT_EQ(game->getChildAt(0).get(), &game->view());
  EXPECT_FALSE(game->view().loadingView().visible()) << "the queue is through";
}

TEST_F(VantorGameTest, ARoomChosenWithNobodyLoggedInOpensTheLoginWindow) {
  game->view().windows().ClearAllWindow();
  // An empty record is enough: what decides between the game and the login window is whether one
  // exists.
  ConfigData::instance()->_myUserInfo = std::make_shared<UserInfo>();
  app::raise(game->view().sceneView().gameListHall(), Events::ENTER_ONE_GAME);
  EXPECT_EQ(game->view().windows().GetWindow("login"), nullptr) << "logged in: the scene loads the game";
  ConfigData::instance()->_myUserInfo.reset();
  app::raise(game->view().sceneView().gameListHall(), Events::ENTER_ONE_GAME);
  EXPECT_NE(game->view().windows().GetWindow("login"), nullptr);
}

TEST_F(VantorGameTest, TheModulesRoomListCallsReachTheHall) {
  GameListHall& hall = game->view().sceneView().gameListHall();
  // Hidden first, so that a shown list afterwards is the work of quitChild(). The same is done
  // before the hall's own callback.
  game->showRoomList(false);
  EXPECT_FALSE(hall.roomListShown());
  game->quitChild();
  EXPECT_TRUE(hall.roomListShown()) << "leaving the module shows the room list again";
  hall.showRoomList(false);
  // The lobby must have filled in this callback; it is checked first because an empty one cannot
  // be called.
  ASSERT_TRUE(hall.quitChild);
  hall.quitChild();
  EXPECT_TRUE(hall.roomListShown()) << "the hall's safe quit leaves as the module does";
}

TEST_F(VantorGameTest, ALoadingModulesProgressShowsOnTheLoadingBar) {
  app::raise(game->view().sceneView(), Events::LOAD_GLOBAL_PROGRESS, LoadGlobalData{"progress", 40});
  EXPECT_TRUE(game->view().loadingView().visible());
  // 100 is the end of a load and hides the bar again, while 40 kept it visible.
  app::raise(game->view().sceneView(), Events::LOAD_GLOBAL_PROGRESS, LoadGlobalData{"progress", 100});
  EXPECT_FALSE(game->view().loadingView().visible());
}

TEST_F(VantorGameTest, TheScoreIsOneLine) {
  testsupport::captureDiagnostics();
  game->sendScore("42");
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_NE(log.find("par=42"), std::string::npos) << log;
}

}  // namespace
}  // namespace application
