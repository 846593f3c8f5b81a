// VantorGame as the host of a game module (the fake module of GameHostingTest.cpp, in its install folder):
// the module is handed VantorGame itself, its quitChild leaves through the scene, and quitting the lobby
// with a module hosted runs the module's unload path before the lobby ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/event/Raise.h"
#include "app/interfaces/IGame.h"
#include "application/VantorGame.h"
#include "application/control/http/Http.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/View.h"
#include "application/view/game/GameListHall.h"
#include "application/view/game/SceneView.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Stage.h"
#include "platform/system/AppFolder.h"
#include "tests/application/LobbyArt.h"
#include "tests/application/hosting/FakeGameRecord.h"

namespace application {
namespace {

// Takes a game module through its life inside the lobby: a room click loads it, then it leaves by
// its own quit call or because the lobby itself quits. The module's steps and the program's exit
// code go into one shared record, so a test can compare their order. Each test calls enterARoom()
// first, which sets the chosen room, raises the hall's event and steps the loop until the scene
// has a game. TearDown quits whatever is still hosted and waits for the scene to be idle before
// the lobby object is released.
class VantorGameHostTest : public ::testing::Test, protected testsupport::LobbyArtStage {
 protected:
  std::shared_ptr<VantorGame> game;
  ConfigData& config = *ConfigData::instance();
  testsupport::FakeGameRecord& record = *fakeGameRecord();

  void SetUp() override {
    if (!useLobbyArt()) {
      GTEST_SKIP() << "the lobby's art is not built";
    }
    // The fake module's folder: the lobby's own start-up files are not there, so start-up stops early.
    platform::AppFolder::set(VANTOR_HOST_TEST_FOLDER);
    // Cleared in place, because the fixture holds a reference to the record that fakeGameRecord()
    // hands out. Entries left by an earlier test would break the exact comparison of calls.
    record = {};
    VantorGame::Program program;
    program.exit = [this](int code) { record.calls.push_back("exit " + std::to_string(code)); };
    // The callback is dropped, so work put off by a number of frames does not run in these tests.
    program.afterFrames = [](int, std::function<void()>) {};
    program.openAddress = [](const std::string&) { return false; };
    game = VantorGame::create(scope, loop, nullptr, std::move(program), 100);
    stage->addChild(game);
    // Somebody has to be logged in: without a user record the room click opens the login window
    // instead of loading the game.
    config._myUserInfo = std::make_shared<UserInfo>();
    config._myUserInfo->_chrId = 4711;
    config._isOpenCamera = false;
  }
  void TearDown() override {
    // After a skipped SetUp there is no game, yet TearDown still runs.
    if (game) {
      scene().quitGame();
      runUntil([this] { return scene().idle(); });
      stage->removeChild(game);
      game.reset();
    }
    scope.dispose();
    Http::getInstance().unbind();
    LibData::instance()->setSymbolSource(nullptr);
    config._myUserInfo.reset();
    config._curRoomInfo.reset();
    config._curSelectGameId = 0;
    platform::AppFolder::reset();
  }

  SceneView& scene() const { return game->view().sceneView(); }
  // Gives up after 20000 steps, so a load that hangs fails the test instead of blocking it. done()
  // is asked once more at the end, so a condition met by the very last step still counts.
  bool runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) loop.step();
    return done();
  }
  // The hall's room click, then the module's load.
  bool enterARoom() {
    auto room = std::make_shared<app::RoomInfo>();
    room->_roomId = 7;
    room->_gameId = 1;
    config._curRoomInfo = room;
    config._curSelectGameId = 1;
    app::raise(scene().gameListHall(), Events::ENTER_ONE_GAME, EnterGameData{"game"});
    return runUntil([this] { return scene().game() != nullptr; });
  }
};

TEST_F(VantorGameHostTest, TheModuleLeavesThroughVantorGameBackToTheRoomList) {
  ASSERT_TRUE(enterARoom());
  EXPECT_EQ(record.host, static_cast<const app::IGameHost*>(game.get())) << "the module's host is the lobby";
  // Hidden first, so that the list shown further down can only come from the module leaving.
  game->showRoomList(false);
  platform::Event quit("fakeQuit");
  scene().game()->displayObject()->dispatchEvent(quit);
  EXPECT_EQ(record.count("quitChild returned disposed"), 1) << "disposed inside quitChild";
  EXPECT_EQ(scene().game(), nullptr);
  EXPECT_TRUE(scene().gameListHall().roomListShown());
  EXPECT_TRUE(runUntil([this] { return scene().idle(); }));
  EXPECT_EQ(record.count("exit 0"), 0);
}

TEST_F(VantorGameHostTest, QuittingWithAModuleHostedUnloadsItFirstThenEndsWithZero) {
  ASSERT_TRUE(enterARoom());
  game->quit();
  // No loop step runs between quit() and this check, so dispose has to happen inside quit() itself
  // and before the exit.
  EXPECT_EQ(record.calls, (std::vector<std::string>{"made", "getParent", "selfLoadComplete", "dispose", "exit 0"}));
  EXPECT_EQ(scene().game(), nullptr);
}

}  // namespace
}  // namespace application
