// The small-game side of the scene: a test small game (packed from tests/application/littleGame) loaded and
// framed on the loader container (a picture for review: screenshots/lobby-little-game.png), the package path
// rule, and the gold a closed small game leaves in its store.
#include "application/view/game/GameLoaderControl.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/event/HasDataEvent.h"
#include "application/control/littleGame/LittleGameGold.h"
#include "application/control/littleGame/LittleGamePackage.h"
#include "application/event/Events.h"
#include "application/model/LittleGameData.h"
#include "application/model/UserInfo.h"
#include "application/model/single/LibData.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Log.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/system/AppFolder.h"
#include "tests/application/LobbyArt.h"
#include "tests/support/Diagnostics.h"
#include "tests/support/TestPaths.h"

namespace application {
namespace {

namespace fs = std::filesystem;

// The diagnostic lines that `fn` writes. Each call comes a second after the one before on the lines' own
// clock, so the per-place limit leaves none out; a note of lines left out before is not counted.
class OwnLines {
 public:
  OwnLines() { platform::setDiagClock(&clock_); }
  ~OwnLines() { platform::setDiagClock(nullptr); }
  OwnLines(const OwnLines&) = delete;
  OwnLines& operator=(const OwnLines&) = delete;

  template <class F>
  std::vector<std::string> of(F fn) {
    clock_.set(clock_.now() + 1001);
    testsupport::DiagnosticsCapture::start();
    fn();
    std::istringstream text(testsupport::DiagnosticsCapture::stop());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
      if (line.rfind("diagnostics:", 0) != 0) lines.push_back(line);
    }
    return lines;
  }

 private:
  platform::ManualClock clock_{1000000};
};

// A folder of the test's own, removed with it.
struct TempFolder {
  fs::path path;
  explicit TempFolder(const std::string& name)
      : path(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

LittleGameData entry(const std::string& stem, int w = 400, int h = 300) {
  LittleGameData game;
  game._id = 201;
  game._name = "测试小游戏";
  game._lbxAddress = stem;
  game._w = w;
  game._h = h;
  return game;
}

// An application folder with the test small game in resource/game/littleGame/.
class LittleGameFolder : public ::testing::Test {
 protected:
  TempFolder app{"vantor-little-app"};
  fs::path games = app.path / LittleGamePackage::FOLDER;

  void SetUp() override {
    if (!fs::exists(VANTOR_TEST_LITTLE_GAME)) {
      GTEST_SKIP() << "the test small game is not packed";
    }
    fs::create_directories(games);
    fs::copy_file(VANTOR_TEST_LITTLE_GAME, games / "testLittle.lbx");
    platform::AppFolder::set(app.path);
  }
  void TearDown() override { platform::AppFolder::set(testsupport::distDir()); }
};

using LittleGamePackageTest = LittleGameFolder;

TEST_F(LittleGamePackageTest, APlainStemIsTheFileInTheSmallGameFolder) {
  EXPECT_EQ(LittleGamePackage::address("testLittle"), "resource/game/littleGame/testLittle.lbx");
  // A package that is not there still has its address: its load fails.
  EXPECT_EQ(LittleGamePackage::address("absent_2"), "resource/game/littleGame/absent_2.lbx");
}

TEST_F(LittleGamePackageTest, AStemThatBreaksTheListsRuleOrALinkOutOfTheFolderIsRefusedWithOneLine) {
  TempFolder outside{"vantor-little-outside"};
  fs::copy_file(VANTOR_TEST_LITTLE_GAME, outside.path / "elsewhere.lbx");
  fs::create_symlink(outside.path / "elsewhere.lbx", games / "linkedOut.lbx");
  // A link to the folder above, still inside the application folder, leads out of the small games too.
  fs::create_directories(app.path / "resource/lbx");
  fs::copy_file(VANTOR_TEST_LITTLE_GAME, app.path / "resource/lbx/hall.lbx");
  fs::create_symlink(app.path / "resource/lbx/hall.lbx", games / "linkedUp.lbx");
  const std::vector<std::string> refused = {
      "..",        "../testLittle", "sub/testLittle", "/etc/passwd", "", "a.b", "名字", std::string("test\0Little", 11),
      "linkedOut", "linkedUp"};
  OwnLines diagnostics;
  for (const std::string& stem : refused) {
    const auto lines = diagnostics.of([&] { EXPECT_EQ(LittleGamePackage::address(stem), std::nullopt) << stem; });
    EXPECT_EQ(lines.size(), 1u) << stem;
  }
}

TEST_F(LittleGamePackageTest, ALinkInsideTheFolderIsFollowed) {
  fs::create_directories(games / "shared");
  fs::rename(games / "testLittle.lbx", games / "shared/real.lbx");
  fs::create_symlink(games / "shared/real.lbx", games / "testLittle.lbx");
  EXPECT_EQ(LittleGamePackage::address("testLittle"), "resource/game/littleGame/shared/real.lbx");
}

TEST_F(LittleGamePackageTest, TheSmallGameFolderItselfLinkedOutOfTheApplicationIsRefused) {
  TempFolder outside{"vantor-little-folder-outside"};
  fs::rename(games, outside.path / "littleGame");
  fs::create_symlink(outside.path / "littleGame", games);
  OwnLines diagnostics;
  EXPECT_EQ(diagnostics.of([] { EXPECT_EQ(LittleGamePackage::address("testLittle"), std::nullopt); }).size(), 1u);
}

// The frame on a loader container inside a scene on the stage, with the lobby's art for the close button.
class GameLoaderControlTest : public LittleGameFolder {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  platform::SymbolSpace lobbyArt{platform::SymbolSpace::Missing::None};
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<platform::Sprite> scene = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::Sprite> container = std::make_shared<platform::Sprite>();
  std::unique_ptr<GameLoaderControl> frame;
  int closes = 0;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
  int completes = 0;
  std::vector<std::string> failures;

  void SetUp() override {
    LittleGameFolder::SetUp();
    if (IsSkipped()) return;
    if (!testsupport::addLobbyArt(lobbyArt)) {
      GTEST_SKIP() << "the lobby's art is not built";
    }
    LibData::instance()->setSymbolSource([this](const std::string& name) { return lobbyArt.make(name); });
    // What lies below the games: a dark hall, so the grey backdrop shows in the picture.
    scene->graphics().fillRect({0, 0, 1920, 1080}, 0x3B2A1E);
    scene->addChild(container);
    stage->addChild(scene);
    scene->addEventListener(Events::CLOSE_LITTLE_GAME, [this](platform::Event&) { ++closes; });
    frame = std::make_unique<GameLoaderControl>(scope, *container);
  }
  void TearDown() override {
    frame.reset();
    scope.dispose();
    LibData::instance()->setSymbolSource({});
    LittleGameFolder::TearDown();
  }

  std::shared_ptr<LittleGameLoader> load(const LittleGameData& game) {
    auto loader =
        frame->loadLittleGame(loop, game,
                              {[this](std::uint64_t l, std::uint64_t t) { progress.emplace_back(l, t); },
                               [this] { ++completes; }, [this](const std::string& why) { failures.push_back(why); }});
    EXPECT_EQ(completes + failures.size(), 0u) << "completes later than the call";
    for (int i = 0; i < 100 && completes + failures.size() == 0; ++i) loop.step();
    return loader;
  }
  std::shared_ptr<platform::DisplayObject> child(const std::string& name) const {
    return container->getChildByName(name);
  }
};

TEST_F(GameLoaderControlTest, ASmallGameOf400By300IsFramedAtTheScreensCentre) {
  const LittleGameData game = entry("testLittle");
  const auto loader = load(game);
  ASSERT_EQ(completes, 1) << (failures.empty() ? "" : failures.front());
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back().first, progress.back().second);
  ASSERT_NE(loader->content(), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(loader->content())->getChildByName("board"),
            nullptr);
  EXPECT_EQ(frame->loader(), loader);

  frame->showLittleGame(game);
  EXPECT_EQ(loader->x(), 760);
  EXPECT_EQ(loader->y(), 390);
  // Clipped to 400 x 300 where it stands: the marker that pokes out of the board does not show.
  ASSERT_TRUE(loader->maskRect().has_value());
  EXPECT_EQ(*loader->maskRect(), (platform::Rect{0, 0, 400, 300}));
  EXPECT_EQ(loader->boundsIn(stage.get()).width, 460);
  // The backdrop behind everything, the whole screen.
  const auto backdrop = child(GameLoaderControl::BACKDROP);
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(container->getChildAt(0), backdrop);
  EXPECT_EQ(backdrop->boundsIn(stage.get()), (platform::Rect{0, 0, 1920, 1080}));
  // The close button above the game, 10 px from the screen's top and right edges.
  const auto close = child(GameLoaderControl::CLOSE_BUTTON);
  ASSERT_NE(close, nullptr);
  const platform::Rect button = close->boundsIn(stage.get());
  EXPECT_EQ(button.x + button.width, 1910);
  EXPECT_EQ(button.y, 10);
  EXPECT_GT(container->getChildIndex(close.get()), container->getChildIndex(loader.get()));

  const auto picture = platform::drawToImage(*stage, 1920, 1080);
  const auto folder = fs::path(testsupport::distDir()).parent_path() / "screenshots";
  fs::create_directories(folder);
  EXPECT_TRUE(picture->savePng((folder / "lobby-little-game.png").string()));
  // The marker shows inside the clip and not where it pokes out; around the game the backdrop greys the hall.
  const auto rgb = [&](int x, int y) { return picture->pixel(x, y) & 0xFFFFFFu; };
  EXPECT_EQ(rgb(1150, 680), 0xD1343Au);
  EXPECT_NE(rgb(1170, 700), 0xD1343Au);
  EXPECT_EQ(rgb(1170, 700), rgb(100, 800));
  const std::uint32_t grey = rgb(100, 800);
  EXPECT_NEAR(int(grey >> 16), 0.9 * 0xCC + 0.1 * 0x3B, 2);
  EXPECT_NEAR(int(grey & 0xFF), 0.9 * 0xCC + 0.1 * 0x1E, 2);

  // The close button raises CLOSE_LITTLE_GAME, bubbling from the container.
  platform::PointerEvent click(platform::PointerEvent::kClick, close->localToGlobal({5, 5}), true, false);
  close->dispatchEvent(click);
  EXPECT_EQ(closes, 1);

  // Back to the plain loader: the frame goes, and its button with its listener.
  frame->initialize();
  ASSERT_EQ(container->numChildren(), 1);
  EXPECT_EQ(container->getChildAt(0), loader);
  EXPECT_EQ(loader->x(), 0);
  EXPECT_EQ(loader->y(), 0);
  EXPECT_FALSE(loader->maskRect().has_value());
  close->dispatchEvent(click);
  EXPECT_EQ(closes, 1);
}

TEST_F(GameLoaderControlTest, WithoutTheCloseButtonsArtNoneOfTheFrameGoesUp) {
  const auto loader = load(entry("testLittle"));
  ASSERT_EQ(completes, 1);
  LibData::instance()->setSymbolSource([](const std::string&) { return nullptr; });
  EXPECT_THROW(frame->showLittleGame(entry("testLittle")), MissingSymbol);
  ASSERT_EQ(container->numChildren(), 1);
  EXPECT_FALSE(loader->maskRect().has_value());
}

TEST_F(GameLoaderControlTest, SetPosCentresTheLoaderWhileItLoads) {
  const auto loader = frame->loadLittleGame(loop, entry("testLittle", 1000, 600), {});
  frame->setPos(entry("testLittle", 1000, 600));
  EXPECT_EQ(loader->x(), 460);
  EXPECT_EQ(loader->y(), 240);
}

TEST_F(GameLoaderControlTest, APackageThatIsRefusedMissingOrWithoutItsMainSymbolFailsLater) {
  fs::copy_file(VANTOR_TEST_LITTLE_GAME, games / "renamed.lbx");
  { std::ofstream(games / "notAPackage.lbx") << "text"; }
  for (const std::string stem : {"../testLittle", "absent", "renamed", "notAPackage"}) {
    failures.clear();
    completes = 0;
    const auto loader = load(entry(stem));
    EXPECT_EQ(completes, 0) << stem;
    EXPECT_EQ(failures.size(), 1u) << stem;
    EXPECT_EQ(loader->content(), nullptr) << stem;
    loader->unload();
    loader->dispose();
  }
}

TEST_F(GameLoaderControlTest, UnloadingTakesTheGameAwayAndNothingOfItsLoadReportsLater) {
  auto loader = load(entry("testLittle"));
  ASSERT_EQ(completes, 1);
  const auto shown = loader->content();
  loader->unload();
  EXPECT_EQ(loader->content(), nullptr);
  EXPECT_EQ(loader->numChildren(), 0);
  EXPECT_TRUE(shown->disposed());

  // A load cut short reports nothing.
  completes = 0;
  loader->load(entry("testLittle"), {{}, [this] { ++completes; }, {}});
  loader->unload();
  for (int i = 0; i < 20; ++i) loop.step();
  EXPECT_EQ(completes, 0);
}

// The store a small game leaves behind, named after its stem, key curGold.
class LittleGameGoldTest : public ::testing::Test {
 protected:
  TempFolder stores{"vantor-little-stores"};

  void write(const std::string& stem, const std::string& json) {
    std::ofstream(stores.path / (stem + ".json")) << json;
  }
};

TEST_F(LittleGameGoldTest, OnlyAFiniteNumberOfAtLeastZeroBecomesThePlayersGold) {
  struct Case {
    std::string store;  // the file's text; empty: no store at all
    double gold;        // the player's gold afterwards, from 500
    int lines;
  };
  const std::vector<Case> cases = {
      {R"({"curGold": 1234})", 1234, 0},
      {R"({"curGold": 0})", 0, 0},
      {R"({"curGold": -0.0})", 0, 0},
      {R"({"curGold": 12.5})", 12.5, 0},
      {R"({"curGold": 9007199254740993})", 9007199254740992.0, 0},
      {R"({"curGold": -1})", 500, 1},
      {R"({"curGold": 1e999})", 500, 1},
      {R"({"curGold": "100"})", 500, 1},
      {R"({"curGold": true})", 500, 1},
      {R"({"curGold": null})", 500, 1},
      {R"({"curGold": [1]})", 500, 1},
      {R"({"gold": 100})", 500, 0},
      {"", 500, 0},
  };
  OwnLines diagnostics;
  for (const Case& c : cases) {
    fs::remove(stores.path / "game1.json");
    if (!c.store.empty()) write("game1", c.store);
    UserInfo user;
    user._gold = 500;
    bool taken = false;
    const auto lines = diagnostics.of([&] { taken = LittleGameGold::takeInto(user, "game1", stores.path); });
    EXPECT_EQ(user._gold, c.gold) << c.store;
    EXPECT_EQ(taken, c.gold != 500) << c.store;
    EXPECT_FALSE(std::signbit(user._gold)) << c.store;
    EXPECT_EQ(lines.size(), std::size_t(c.lines)) << c.store;
  }
}

TEST_F(LittleGameGoldTest, AStoreNameThatBreaksTheRuleIsNotOpened) {
  fs::create_directories(stores.path / "sub");
  std::ofstream(stores.path / "sub" / "x.json") << R"({"curGold": 7})";
  UserInfo user;
  user._gold = 3;
  OwnLines diagnostics;
  EXPECT_EQ(diagnostics.of([&] { EXPECT_FALSE(LittleGameGold::takeInto(user, "sub/x", stores.path)); }).size(), 1u);
  EXPECT_EQ(user._gold, 3);
}

}  // namespace
}  // namespace application
