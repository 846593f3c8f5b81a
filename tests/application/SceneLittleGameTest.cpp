// The scene framing a small game as the lobby would (a picture for review: screenshots/lobby-little-game-scene.png): a
// click of typer "littleGame" links to the small game's server (the test peer's) and loads the test small game into the
// frame; its close button takes the gold its store left, shows the player again, closes the link and leaves; the next
// click starts afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/RoomInfo.h"
#include "application/control/littleGame/LittleGamePackage.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/GameData.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/game/GameListHall.h"
#include "application/view/game/GameLoaderControl.h"
#include "application/view/game/SceneView.h"
#include "app/interfaces/Product.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/PointerEvent.h"
#include "platform/net/NetService.h"
#include "platform/system/AppFolder.h"
#include "platform/system/KeyValueStore.h"
#include "tests/application/LobbyArt.h"
#include "tests/platform/system/FreshFolder.h"
#include "tests/application/SmallGamePeer.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestPaths.h"
#include "tests/support/peer/LocalPeer.h"

namespace application {
namespace {

namespace fs = std::filesystem;
using testsupport::pumpUntil;

// The game, its room, the small game's entry and the selected id all carry this one value, so a
// click finds a server address and a package that belong together.
constexpr int SMALL_GAME_ID = 201;

// The first node of that name in the subtree, or none.
std::shared_ptr<platform::DisplayObject> find(const platform::DisplayObjectContainer& in, const std::string& name) {
  // Goes depth first: a child's whole subtree is searched before its next sibling. The container
  // passed in is not tested itself.
  for (const auto& child : in.children()) {
    if (child->name() == name) return child;
    if (const auto inner = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child)) {
      if (auto found = find(*inner, name)) return found;
    }
  }
  return nullptr;
}

// The fixture runs a SceneView alone and fills ConfigData by hand with what the lobby's lists
// would have brought. A click is an event raised on the hall; the scene then reads the selected
// entry and room, loads the package from the app folder and links to the peer. Folders,
// environment and singletons are shared by the whole process, so TearDown has to put each of them
// back.
class SceneLittleGameTest : public ::testing::Test {
 protected:
  testsupport::LocalPeer peer;
  platform::ManualClock clock;
  // The loop refers to the clock and the net service to the loop, so they must be declared in this
  // order.
  platform::Loop loop{clock};
  platform::NetService net{loop};
  platform::Scope scope;
  platform::SymbolSpace art{platform::SymbolSpace::Missing::None};
  fs::path app;
  fs::path data;
  std::shared_ptr<SceneView> scene;
  ConfigData& config = *ConfigData::instance();
  std::vector<int> percents;

  void SetUp() override {
    // The skip comes before any folder or variable is set, so TearDown must cope with a null scene
    // and empty paths.
    if (!fs::exists(VANTOR_TEST_LITTLE_GAME) || !testsupport::addLobbyArt(art)) {
      GTEST_SKIP() << "the test small game or the lobby's art is not built";
    }
    app = testsupport::freshFolder("vantor-scene-little-app");
    fs::create_directories(app / LittleGamePackage::FOLDER);
    // The file is named after _lbxAddress below with ".lbx" added, in the folder where packages
    // are looked for.
    fs::copy_file(VANTOR_TEST_LITTLE_GAME, app / LittleGamePackage::FOLDER / "testLittle.lbx");
    platform::AppFolder::set(app);
    // The small game's store lives in the user's data folder.
    data = testsupport::freshFolder("vantor-scene-little-data");
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    LibData::instance()->setSymbolSource([this](const std::string& name) { return art.make(name); });

    config._myUserInfo = std::make_shared<UserInfo>();
    config._myUserInfo->_chrId = 80358;
    // Differs from the 1234 stored later, so taking over the gold is visible.
    config._myUserInfo->_gold = 500;
    auto game = std::make_shared<GameData>();
    game->_gameId = SMALL_GAME_ID;
    auto room = std::make_shared<app::RoomInfo>();
    room->_roomId = SMALL_GAME_ID;
    room->_gameId = SMALL_GAME_ID;
    // The link gets its address from this room, so it must point at the peer's small game port.
    room->_serverIp = testsupport::LocalPeer::host();
    room->_serverPort = peer.ports().smallGame;
    game->_roomInfoArr.push_back(room);
    config._gameConnectArr.push_back(game);
    auto entry = std::make_shared<LittleGameData>();
    entry->_id = SMALL_GAME_ID;
    entry->_lbxAddress = "testLittle";
    entry->_w = 400;
    entry->_h = 300;
    config._curLittleGameData = entry;
    // No room is chosen beforehand; the click has to find it through the game list.
    config._curRoomInfo.reset();
    config._curSelectGameId = SMALL_GAME_ID;

    scene = SceneView::create(scope, loop);
    scene->setHost({}, &net, nullptr);
    scene->addEventListener(Events::LOAD_GLOBAL_PROGRESS, [this](platform::Event& e) {
      percents.push_back(static_cast<app::HasDataEvent&>(e).dataAs<LoadGlobalData>()->percent);
    });
  }
  void TearDown() override {
    // The game is left before the scene and the scope go, so no small game or link is still
    // running when they are torn down. After a skip there is no scene.
    if (scene) scene->quitGame();
    scene.reset();
    scope.dispose();
    LibData::instance()->setSymbolSource(nullptr);
    config._myUserInfo.reset();
    config._gameConnectArr.clear();
    config._curLittleGameData.reset();
    config._curSelectGameId = 0;
    ::unsetenv("XDG_DATA_HOME");
    platform::AppFolder::reset();
    // With an error code remove_all reports instead of throwing, so a folder that is already gone
    // cannot break the teardown.
    std::error_code ignored;
    fs::remove_all(app, ignored);
    fs::remove_all(data, ignored);
  }

  void clickSmallGame() { app::raise(scene->gameListHall(), Events::ENTER_ONE_GAME, EnterGameData{"littleGame"}); }
  std::shared_ptr<platform::DisplayObject> closeButton() const { return find(*scene, GameLoaderControl::CLOSE_BUTTON); }
  // Counts at the peer over the whole test, so a second round has to expect 2, not 1.
  std::size_t logins() const { return testsupport::smallGameLogins(peer).size(); }
  std::size_t closedLinks() { return testsupport::smallGameLinkEvents(peer, peer::LinkEvent::Kind::Closed); }
  // Writes to the store that the small game itself uses, found by the same name and data folder,
  // as if the game had saved its gold. It takes JSON, so a test can store an unusable value too.
  void storeGold(const nlohmann::json& gold) {
    auto store =
        platform::KeyValueStore::open("testLittle", platform::KeyValueStore::dataFolder(app::PRODUCT_DATA_FOLDER));
    ASSERT_TRUE(store);
    store->set("curGold", gold);
    // The value has to be written out before the close button makes the scene read it.
    ASSERT_TRUE(store->flush());
  }
  void close() {
    const auto button = closeButton();
    ASSERT_NE(button, nullptr);
    // The event goes directly to the button without a hit test; the local point (5, 5) is only
    // turned into stage coordinates for it. It bubbles, so listeners above the button hear it too.
    platform::PointerEvent click(platform::PointerEvent::kClick, button->localToGlobal({5, 5}), true, false);
    button->dispatchEvent(click);
  }
};

TEST_F(SceneLittleGameTest, AClickFramesTheSmallGameAndLinksToItsServer) {
  clickSmallGame();
  EXPECT_FALSE(scene->idle()) << "loading";
  clickSmallGame();  // a second click while it loads does nothing
  // The package and the link proceed independently and either may finish first, so both are
  // awaited.
  ASSERT_TRUE(pumpUntil(loop, [&] { return closeButton() != nullptr && logins() >= 1; }));
  const auto loader = find(*scene, "littleGameLoader");
  ASSERT_NE(loader, nullptr);
  // The frame is centred on a stage of 1920 by 1080: (1920 - 400) / 2 = 760 across and (1080 -
  // 300) / 2 = 390 down, from the size in the entry.
  EXPECT_EQ(loader->x(), 760);
  EXPECT_EQ(loader->y(), 390);
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.back(), 100);
  EXPECT_EQ(scene->game(), nullptr) << "a small game is no module";
  scene->showList();
  const auto picture = platform::drawToImage(*scene, 1920, 1080);
  const auto folder = fs::path(testsupport::distDir()).parent_path() / "screenshots";
  fs::create_directories(folder);
  EXPECT_TRUE(picture->savePng((folder / "lobby-little-game-scene.png").string()));
  EXPECT_FALSE(scene->idle()) << "framed";
  clickSmallGame();
  // That nothing happens cannot be waited for, so the loop gets 50 ms in which a wrong second
  // login would reach the peer.
  testsupport::pumpFor(loop, std::chrono::milliseconds(50));
  // Three clicks, one of them while loading and one while framed, must make a single login.
  EXPECT_EQ(logins(), 1u);
}

// Two rounds in one scene: the first takes over a good value, the second shows that a new click
// works after closing and that a bad value is ignored.
TEST_F(SceneLittleGameTest, CloseTakesTheStoredGoldClosesTheLinkAndLeaves) {
  clickSmallGame();
  ASSERT_TRUE(pumpUntil(loop, [&] { return closeButton() != nullptr && logins() >= 1; }));
  // Must come before close(), which is when the scene reads the store.
  storeGold(1234);
  close();
  EXPECT_EQ(config._myUserInfo->_gold, 1234);
  EXPECT_EQ(scene->gameListHall().shownUser(), config._myUserInfo);
  EXPECT_TRUE(scene->idle());
  EXPECT_EQ(closeButton(), nullptr);
  EXPECT_EQ(find(*scene, "littleGameLoader"), nullptr);
  // The scene is idle at once, but the peer learns of the closed link only when the loop has run.
  EXPECT_TRUE(pumpUntil(loop, [&] { return closedLinks() >= 1; }));

  // A stored gold that is no finite number >= 0 leaves the gold as it was; the next click starts afresh.
  clickSmallGame();
  ASSERT_TRUE(pumpUntil(loop, [&] { return closeButton() != nullptr && logins() >= 2; }));
  storeGold(-5);
  close();
  // The 1234 of the first round stands: -5 is refused, and the gold falls back neither to 500 nor
  // to 0.
  EXPECT_EQ(config._myUserInfo->_gold, 1234);
  EXPECT_TRUE(scene->idle());
}

// The name in the entry has no file in the app folder. The failure must end in one alert and an
// idle scene without a frame, so that the player can click again.
TEST_F(SceneLittleGameTest, ASmallGameThatFailsToLoadAlertsAndLeavesNothing) {
  std::vector<std::string> alerts;
  scene->addEventListener(Events::SHOW_GLOBAL_ALERT, [&](platform::Event& e) {
    alerts.push_back(static_cast<app::HasDataEvent&>(e).dataAs<app::AlertData>()->value);
  });
  config._curLittleGameData->_lbxAddress = "absent";
  clickSmallGame();
  // The alert comes during pumping, not from within the click.
  ASSERT_TRUE(pumpUntil(loop, [&] { return !alerts.empty(); }));
  EXPECT_EQ(alerts, std::vector<std::string>{SceneView::LOAD_FAILED_TEXT});
  EXPECT_TRUE(scene->idle());
  EXPECT_EQ(find(*scene, "littleGameLoader"), nullptr);
}

// First the wrong typer with a valid entry, then the right typer with no entry; both must leave
// the scene idle. The selected id stays the small game's throughout.
TEST_F(SceneLittleGameTest, AGameClickAboveTheSmallGameIdsOrWithoutAnEntryDoesNothing) {
  app::raise(scene->gameListHall(), Events::ENTER_ONE_GAME, EnterGameData{"game"});
  config._curLittleGameData.reset();
  clickSmallGame();
  testsupport::pumpFor(loop, std::chrono::milliseconds(50));
  EXPECT_TRUE(scene->idle());
  EXPECT_EQ(find(*scene, "littleGameLoader"), nullptr);
}

}  // namespace
}  // namespace application
