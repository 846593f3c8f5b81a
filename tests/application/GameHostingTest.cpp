// The scene hosting a game module, as the lobby program does (built on libkov): a fake module in an install
// folder of its own records what the host hands it; the real GameKov.lbx of the application folder goes
// through 100 room visits.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/interfaces/IGame.h"
#include "app/interfaces/IGameHost.h"
#include "app/model/RoomInfo.h"
#include "application/control/http/Http.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/common/PublicFunction.h"
#include "application/view/game/GameListHall.h"
#include "application/view/game/SceneView.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Sprite.h"
#include "platform/media/NoCamera.h"
#include "platform/media/SyntheticCamera.h"
#include "platform/system/AppFolder.h"
#include "platform/system/Settings.h"
#include "tests/application/LobbyArt.h"
#include "tests/application/hosting/FakeGameRecord.h"
#include "tests/platform/system/FreshFolder.h"
#include "tests/support/TestPaths.h"

namespace {
// Lives in the test program and not in the module, so the notes of the calls remain readable after
// the module's code has been unloaded.
testsupport::FakeGameRecord record;
}  // namespace

// Lets the fake module find the record at run time: extern "C" keeps the plain name and the
// default visibility exports it from a build that hides its symbols.
extern "C" __attribute__((visibility("default"))) testsupport::FakeGameRecord* fakeGameRecord() { return &record; }

namespace application {
namespace {

// The lobby's main class as the module meets it: quitChild as VantorGame's.
class FakeHost : public app::IGameHost {
 public:
  explicit FakeHost(SceneView& scene) : scene_(scene) {}
  void showAlert(const std::string& text) override { alerts.push_back(text); }
  void showRoomList(bool show) override { scene_.showRoomList(show); }
  void updateUser(const app::IGameUser&) override {}
  void setMusic(bool) override {}
  // Runs inside the module's own handler. The scene lets go of the game first and the room list
  // comes back last, so this call returns into a module that is already disposed and whose code
  // must still be loaded.
  void quitChild() override {
    ++quits;
    scene_.quitGame();
    PublicFunction::forceGc();
    scene_.showRoomList(true);
  }

  std::vector<std::string> alerts;
  int quits = 0;

 private:
  // A plain reference: the scene must outlive the host. It is the fixture's scene, whatever other
  // scene the host is handed to.
  SceneView& scene_;
};

// Drives the scene with a clock and loop of its own, so loading advances when a test steps it. The
// configuration and library data are singletons that outlive each test, which is why TearDown()
// puts back what SetUp() changed.
class GameHostingTest : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  // Refers to the clock above, so the clock has to be declared first: members are built in order
  // and destroyed in reverse.
  platform::Loop loop{clock};
  platform::Scope scope;
  platform::SymbolSpace space{platform::SymbolSpace::Missing::None};
  platform::Settings settings;
  std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
  std::shared_ptr<SceneView> scene;
  std::shared_ptr<FakeHost> host;
  ConfigData& config = *ConfigData::instance();
  std::vector<std::string> alerts;
  std::vector<int> percents;

  void SetUp() override {
    if (!testsupport::addLobbyArt(space)) {
      GTEST_SKIP() << "the lobby's art is not built";
    }
    // The singleton now holds a pointer to this test, so TearDown() has to take the source away
    // again before the space is destroyed.
    LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
    useFolder(VANTOR_HOST_TEST_FOLDER);
    record = {};
    scene = SceneView::create(scope, loop);
    root->addChild(scene);
    host = std::make_shared<FakeHost>(*scene);
    scene->setHost(host, nullptr, &settings);
    // Heard at the root, above the scene, so these lists show what would reach the rest of the
    // lobby.
    root->addEventListener(Events::SHOW_GLOBAL_ALERT, [this](platform::Event& e) {
      alerts.push_back(static_cast<app::HasDataEvent&>(e).dataAs<app::AlertData>()->value);
    });
    root->addEventListener(Events::LOAD_GLOBAL_PROGRESS, [this](platform::Event& e) {
      percents.push_back(static_cast<app::HasDataEvent&>(e).dataAs<LoadGlobalData>()->percent);
    });
    config._myUserInfo = std::make_shared<UserInfo>();
    config._myUserInfo->_chrId = 4711;
    config._myUserInfo->_nikeName = "玩家";
    config._myUserInfo->_gold = 500;
    // With the camera off by default, consent stays false in all tests but the one about the
    // camera.
    config._isOpenCamera = false;
  }

  void TearDown() override {
    // The scene is null when SetUp() skipped. Otherwise the loop runs until it is idle, so that a
    // hosted module is unloaded before its scope and folder go.
    if (scene) {
      scene->quitGame();
      runUntil([this] { return scene->idle(); });
    }
    scope.dispose();
    LibData::instance()->setSymbolSource(nullptr);
    config._myUserInfo.reset();
    config._curRoomInfo.reset();
    config._curSelectGameId = 0;
    config._isOpenCamera = false;
    platform::AppFolder::reset();
  }

  void useFolder(const std::filesystem::path& folder) { platform::AppFolder::set(folder); }

  // Game id 1 is the one the tests load a module for. The base point is the gold a player needs,
  // and it matters in gold rooms.
  static std::shared_ptr<app::RoomInfo> room(bool gold, int basePoint) {
    auto r = std::make_shared<app::RoomInfo>();
    r->_roomId = 7;
    r->_gameId = 1;
    r->_isGoldRoom = gold;
    r->_basePoint = basePoint;
    return r;
  }

  // The hall's room click.
  void click(const std::shared_ptr<app::RoomInfo>& chosen) {
    // The event carries just a name. The room and the game id are read from the configuration, so
    // both have to be set before it is raised.
    config._curRoomInfo = chosen;
    config._curSelectGameId = chosen->_gameId;
    app::raise(scene->gameListHall(), Events::ENTER_ONE_GAME, EnterGameData{"game"});
  }

  // Steps the loop until the condition holds or the steps run out, and asks once more at the end
  // so a success in the last step counts. Given a condition that is always false, it simply lets
  // that many steps pass.
  bool runUntil(const std::function<bool()>& done, int steps = 20000) {
    for (int i = 0; i < steps && !done(); ++i) {
      loop.step();
    }
    return done();
  }

  bool hosted() {
    return runUntil([this] { return scene->game() != nullptr; });
  }

  // The module leaves as the real one does: quitChild from inside its own handler.
  void leave() {
    // A failed assertion returns from this helper and not from the test that called it.
    ASSERT_TRUE(scene->game());
    // Fetched before the event, because scene->game() is null once the module has left.
    const auto display = scene->game()->displayObject();
    platform::Event quit("fakeQuit");
    display->dispatchEvent(quit);
  }

  // The container is the scene's second child. A result of -1 means that there is no container at
  // that place, which an empty one, 0, must not be confused with.
  int containerChildren() const {
    auto* container = dynamic_cast<platform::DisplayObjectContainer*>(scene->getChildAt(1).get());
    return container ? container->numChildren() : -1;
  }
};

TEST_F(GameHostingTest, TheGoldGateKeepsPoorPlayersOutOfGoldRoomsOnly) {
  struct Case {
    const char* what;
    bool goldRoom;
    double gold;
    bool loads;
  };
  // The limit itself is enough: 100 passes and 99 does not. A NaN makes every ordered comparison
  // false, so a gate that just asked whether gold is below the base point would let it in.
  const Case cases[] = {
      {"gold 99 against base point 100", true, 99, false},
      {"gold 100 against base point 100", true, 100, true},
      {"a score room whatever the gold", false, 0, true},
      {"gold that is no number", true, std::nan(""), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    alerts.clear();
    record = {};
    config._myUserInfo->_gold = c.gold;
    click(room(c.goldRoom, 100));
    if (c.loads) {
      ASSERT_TRUE(hosted());
      EXPECT_TRUE(alerts.empty());
      // The module has to be gone and the scene idle before the next case, since a click while one
      // is hosted does nothing.
      leave();
      ASSERT_TRUE(runUntil([this] { return scene->idle(); }));
    } else {
      // There is nothing to wait for when no load starts, so 50 steps give a wrong one time to
      // show itself.
      runUntil([] { return false; }, 50);
      EXPECT_EQ(alerts, std::vector<std::string>{"进入此游戏至少需要100金币"});
      EXPECT_TRUE(scene->idle());
      EXPECT_EQ(record.count("made"), 0);
    }
  }
}

TEST_F(GameHostingTest, TheModuleGetsItsHostThenTheVeryRoomThePlayerBanWordsConsentAndWebAddress) {
  LibData::instance()->_banWord = "坏|词";
  const auto chosen = room(true, 100);
  click(chosen);
  EXPECT_FALSE(scene->gameListHall().mouseChildren()) << "the hall takes no input while the package loads";
  ASSERT_TRUE(hosted());
  EXPECT_TRUE(scene->gameListHall().mouseChildren());
  // The order matters: the module is made, then asks for its host, and is told last that loading
  // is complete, when it can already use the host.
  EXPECT_EQ(record.calls, (std::vector<std::string>{"made", "getParent", "selfLoadComplete"}));
  EXPECT_EQ(record.host, host.get());
  // Compares addresses, so the module must get the very room object that was clicked and not an
  // equal copy.
  EXPECT_EQ(record.room, chosen.get());
  EXPECT_EQ(record.user._chrId, 4711);
  EXPECT_EQ(record.user._nikeName, "玩家");
  EXPECT_EQ(record.user._gold, 500);
  EXPECT_EQ(record.banWord, "坏|词");
  EXPECT_FALSE(record.consent);
  EXPECT_EQ(record.webBaseUrl, Http::getInstance().baseUrl);
  EXPECT_TRUE(record.hadSettings);
  EXPECT_EQ(containerChildren(), 1) << "the module shows in the container";
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.back(), 100);
  // Progress may repeat a value but must not fall back, and the last one reported is 100.
  for (std::size_t i = 1; i < percents.size(); ++i) {
    EXPECT_LE(percents[i - 1], percents[i]);
  }
  // TearDown() does not reset the ban words, so the test clears them itself to keep them from the
  // next one.
  LibData::instance()->_banWord.reset();
}

TEST_F(GameHostingTest, ASecondClickWhileLoadingOrHostingDoesNothing) {
  click(room(false, 0));
  // The second click comes while the package is loading and the third, further down, while the
  // game is hosted; together they must still make one module.
  click(room(false, 0));
  ASSERT_TRUE(hosted());
  click(room(false, 0));
  runUntil([] { return false; }, 50);
  EXPECT_EQ(record.count("made"), 1);
  EXPECT_EQ(containerChildren(), 1);
}

TEST_F(GameHostingTest, LeavingDisposesInsideQuitChildEmptiesTheContainerAndANewClickLoadsAfresh) {
  click(room(false, 0));
  ASSERT_TRUE(hosted());
  leave();
  EXPECT_EQ(host->quits, 1);
  EXPECT_EQ(record.count("dispose"), 1);
  EXPECT_EQ(record.count("quitChild returned disposed"), 1) << "disposed inside quitChild, alive after it";
  EXPECT_EQ(scene->game(), nullptr);
  EXPECT_EQ(containerChildren(), 0);
  EXPECT_TRUE(scene->gameListHall().roomListShown());
  EXPECT_TRUE(scene->gameListHall().mouseChildren());
  // The game is already null at this point, but the scene is not idle: unloading waits for the
  // loop, because a call the module posted still needs its code.
  EXPECT_FALSE(scene->idle()) << "the code stays until what the module left behind has run";
  ASSERT_TRUE(runUntil([this] { return scene->idle(); }));
  EXPECT_EQ(record.count("posted"), 1) << "the module's last posted call ran before its code went";

  record = {};
  click(room(false, 0));
  ASSERT_TRUE(hosted());
  // The same three calls in the same order show that the second visit starts from a new module and
  // not from one kept from before.
  EXPECT_EQ(record.calls, (std::vector<std::string>{"made", "getParent", "selfLoadComplete"}));
}

TEST_F(GameHostingTest, LeavingWithNothingHostedDoesNothing) {
  scene->quitGame();
  EXPECT_TRUE(scene->idle());
  EXPECT_EQ(containerChildren(), 0);
}

TEST_F(GameHostingTest, AGameIdWithoutAModuleLoadsNothing) {
  auto other = room(false, 0);
  // One room object is used for all three ids. None of them starts a load or raises an alert, so
  // the player simply stays in the hall.
  for (int id : {5, 200, 201}) {
    other->_gameId = id;
    click(other);
    runUntil([] { return false; }, 50);
    EXPECT_TRUE(scene->idle()) << id;
  }
  EXPECT_TRUE(alerts.empty());
  EXPECT_EQ(record.count("made"), 0);
}

TEST_F(GameHostingTest, WithoutAHostNothingLoads) {
  // Dropping the fixture's pointer leaves the scene without a host, so the scene does not keep it
  // alive by itself. The click then has to end before anything is loaded.
  host.reset();
  click(room(false, 0));
  runUntil([] { return false; }, 50);
  EXPECT_TRUE(scene->idle());
  EXPECT_EQ(record.count("made"), 0);
}

TEST_F(GameHostingTest, APackageThatFailsToLoadAlertsAndTheNextClickLoadsItAgain) {
  const auto folder = testsupport::freshFolder("host");
  useFolder(folder);
  {
    // The surrounding block closes the stream, so the whole text is in the file before the click
    // tries to load it.
    std::ofstream broken(folder / "GameKov.lbx", std::ios::binary);
    broken << "not a module";
  }
  click(room(false, 0));
  ASSERT_TRUE(runUntil([this] { return !alerts.empty(); }));
  EXPECT_EQ(alerts, std::vector<std::string>{"游戏加载失败！"});
  EXPECT_TRUE(scene->idle());
  EXPECT_TRUE(scene->gameListHall().mouseChildren());
  EXPECT_EQ(containerChildren(), 0);

  // Replaces the broken file under the same name, so the copy has to overwrite. The next click
  // must read the package again instead of remembering that it failed.
  std::filesystem::copy_file(std::filesystem::path(VANTOR_HOST_TEST_FOLDER) / "GameKov.lbx", folder / "GameKov.lbx",
                             std::filesystem::copy_options::overwrite_existing);
  click(room(false, 0));
  ASSERT_TRUE(hosted());
  // Still the one alert from the first attempt: the second one loaded without a new one.
  EXPECT_EQ(alerts.size(), 1u);
  EXPECT_EQ(record.count("selfLoadComplete"), 1);
}

TEST_F(GameHostingTest, AMissingPackageAlertsAndLeavesNoLoadingBar) {
  useFolder(testsupport::freshFolder("host"));
  click(room(false, 0));
  ASSERT_TRUE(runUntil([this] { return !alerts.empty(); }));
  EXPECT_EQ(alerts, std::vector<std::string>{"游戏加载失败！"});
  // Either the bar did not appear at all or it was brought to 100, so a failure does not leave it
  // standing halfway.
  EXPECT_TRUE(percents.empty() || percents.back() == 100);
}

TEST_F(GameHostingTest, TheCameraConsentIsTheCamerasAnswer) {
  struct Case {
    const char* what;
    bool allowed;
    const char* status;  // none: no camera
    bool consent;
  };
  const Case cases[] = {
      {"refused", true, "Camera.Muted", false},
      {"any other status", true, "Camera.Unmuted", true},
      {"no camera", true, nullptr, false},
      {"cameras not allowed", false, "Camera.Unmuted", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record = {};
    // A new scene for each case, because an answer that one scene has from its camera must not
    // carry over to the next.
    auto probed = SceneView::create(scope, loop);
    root->addChild(probed);
    probed->setHost(host, nullptr, &settings);
    config._isOpenCamera = c.allowed;
    bool asked = false;
    // Set before showList(), which is where the scene asks for the camera. The return type is
    // written out because the two branches make different camera classes.
    probed->setCameraMaker([&](platform::Loop& l) -> std::unique_ptr<platform::Camera> {
      asked = true;
      if (c.status == nullptr) return std::make_unique<platform::NoCamera>(l);
      return std::make_unique<platform::SyntheticCamera>(l, c.status);
    });
    probed->showList();
    EXPECT_EQ(asked, c.allowed);
    // The camera answers through the loop, so the scene has to assume a refusal until then. The
    // answer is in by the time the module is handed its consent.
    EXPECT_FALSE(probed->cameraAgreed()) << "false until the camera answers";
    config._curRoomInfo = room(false, 0);
    config._curSelectGameId = 1;
    app::raise(probed->gameListHall(), Events::ENTER_ONE_GAME, EnterGameData{"game"});
    ASSERT_TRUE(runUntil([&] { return probed->game() != nullptr; }));
    EXPECT_EQ(record.consent, c.consent);
    EXPECT_EQ(probed->cameraAgreed(), c.consent);
    // Called directly instead of through the module, because the host's quitChild would act on the
    // fixture's scene and not on this one.
    probed->quitGame();
    ASSERT_TRUE(runUntil([&] { return probed->idle(); }));
    root->removeChild(probed);
  }
}

// The real module, with no network: it loads its packages, fails to connect, tells the host and leaves by
// itself through quitChild; each visit must unload cleanly (a debug build stops otherwise) and leave
// nothing of the module behind.
TEST_F(GameHostingTest, AHundredVisitsOfTheRealModuleLeaveNothingBehind) {
  useFolder(testsupport::distDir());
  // Counted after SetUp() and before the first visit, so the scene and its listeners are part of
  // the baseline. One object left behind per visit would show as 100 more at the end.
  const std::size_t displayObjects = platform::DisplayObject::liveCount();
  const std::size_t listeners = platform::EventDispatcher::liveListenerCount();
  for (int visit = 1; visit <= 100; ++visit) {
    SCOPED_TRACE(visit);
    click(room(false, 0));
    // The count of quits runs on over the visits, so the third visit waits for 3. The real module
    // takes longer than the fake one, hence the larger limit of 200000 steps.
    ASSERT_TRUE(runUntil([&] { return host->quits == visit; }, 200000));
    ASSERT_TRUE(runUntil([this] { return scene->idle(); }));
    ASSERT_EQ(containerChildren(), 0);
  }
  // The text after << is evaluated when the check fails, and then the list has a first entry to
  // read.
  EXPECT_TRUE(alerts.empty()) << alerts.front();
  // One alert per visit, given by the module to its host when the connection fails. The scene's
  // own alerts stay empty, since the package itself loaded.
  EXPECT_EQ(host->alerts.size(), 100u);
  EXPECT_EQ(platform::DisplayObject::liveCount(), displayObjects);
  EXPECT_EQ(platform::EventDispatcher::liveListenerCount(), listeners);
}

}  // namespace
}  // namespace application
