// End to end: what a player sees in GameKovRunner's test mode, saved for review beside the build's
// application folder: screenshots/markup-alert.png (a room error in the game server's mark-up),
// screenshots/load-failed-alert.png and screenshots/load-failed-table-art-alert.png (a package that fails to
// load: the alert over nothing of the room, drawn in code when its own art is what failed) and
// screenshots/hall-no-table-alert.png (a typed table number that names no table); and the hall's chairs and
// the leaves after room errors as the server sees them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TestPaths.h"
#include "tests/app/runner/RunnerSupport.h"
#include "tools/peer/scenario/Scenario.h"
#include "tools/peer/scenario/ScenarioRunner.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

fs::path screenshots() {
  const auto folder = fs::path(testsupport::distDir()).parent_path() / "screenshots";
  fs::create_directories(folder);
  return folder;
}

std::string readAll(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Presses "Test", waits for the alert's text and its scale-in, saves the picture and the tree, and quits.
void writeScript(const fs::path& script, const std::string& shown, const fs::path& shot, const fs::path& dump) {
  std::ofstream(script) << "until Test\nclick Test\nuntil " << shown << " 20000\nwait 1000\nshot " << shot.string()
                        << "\ndump " << dump.string() << "\nquit 0\n";
}

// Runs test mode with the script against the test peer playing the
// scenario of this folder; the scenario's result.
peer::ScenarioResult runAgainstScenario(const std::string& scenario, const fs::path& script) {
  const auto server = testsupport::peerOnTestPort();
  peer::ScenarioRunner runner(*server,
                              peer::Scenario::load(testsupport::sourceDir() + "/tests/app/runner/" + scenario));
  runner.start();
  const int code =
      testsupport::runProgram(testsupport::distDir() + "/GameKovRunner",
                              {"--headless", "--script", script.string(), "--set", "testServer=127.0.0.1"}, 90s);
  EXPECT_EQ(code, 0);
  const peer::ScenarioResult result = runner.wait(30s);
  EXPECT_TRUE(result.finished);
  EXPECT_TRUE(result.passed) << result.failure;
  return result;
}

TEST(AlertRunner, ARoomErrorInTheServersMarkUpShowsItsTagsWithinTheAlert) {
  const auto folder = fs::temp_directory_path() / ("markup-alert-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const auto shot = screenshots() / "markup-alert.png";
  fs::remove(shot);
  writeScript(folder / "alert.script", "红字", shot, folder / "tree.json");
  runAgainstScenario("markup-alert.json", folder / "alert.script");
  const std::string tree = readAll(folder / "tree.json");
  EXPECT_NE(tree.find("红字x\\ny\\n粗大"), std::string::npos) << "the tags are mark-up, not text\n" << tree;
  EXPECT_EQ(tree.find("&lt;"), std::string::npos);
  EXPECT_EQ(tree.find("<b>"), std::string::npos);
  EXPECT_TRUE(fs::exists(shot));
  fs::remove_all(folder);
}

// An application folder of its own, made of hard links to the built one, without one of the packages.
fs::path folderWithout(const std::string& package) {
  const fs::path dist(testsupport::distDir());
  const auto folder = dist.parent_path() / ("load-failed-" + std::to_string(getpid()) + "-" + package);
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(dist)) {
    const auto name = entry.path().filename().string();
    if (name == "gameResource") {
      continue;
    }
    fs::copy(entry.path(), folder / name, fs::copy_options::recursive | fs::copy_options::create_hard_links);
  }
  fs::create_directories(folder / "gameResource/kov");
  for (const auto& entry : fs::directory_iterator(dist / "gameResource/kov")) {
    if (entry.path().filename() != package) {
      fs::copy(entry.path(), folder / "gameResource/kov" / entry.path().filename(),
               fs::copy_options::recursive | fs::copy_options::create_hard_links);
    }
  }
  return folder;
}

TEST(AlertRunner, APackageThatFailsToLoadShowsItsAlertOverNothingOfTheRoom) {
  struct Case {
    const char* package;
    const char* picture;
    bool drawnInCode;
  };
  const Case cases[] = {
      {"gameCommon.lbx", "load-failed-alert.png", true},
      {"kovFight.lbx", "load-failed-table-art-alert.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.package);
    const auto folder = folderWithout(c.package);
    const auto shot = screenshots() / c.picture;
    fs::remove(shot);
    writeScript(folder / "failed.script", "游戏加载失败", shot, folder / "tree.json");
    // Nothing may connect: no server listens, and the failed module never tries.
    const int code = testsupport::runProgram((folder / "GameKovRunner").string(),
                                             {"--headless", "--script", (folder / "failed.script").string()}, 90s);
    EXPECT_EQ(code, 0);
    const std::string tree = readAll(folder / "tree.json");
    EXPECT_NE(tree.find("游戏加载失败！"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("hallView"), std::string::npos) << "nothing of the room is built\n" << tree;
    EXPECT_EQ(tree.find("alertFallback") != std::string::npos, c.drawnInCode) << tree;
    EXPECT_TRUE(fs::exists(shot));
    fs::remove_all(folder);
  }
}

TEST(AlertRunner, TheHallKeepsItsChairsAsksForATableNumberAndLeavesOncePerVisit) {
  const auto folder = fs::temp_directory_path() / ("hall-rules-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const auto shot = screenshots() / "hall-no-table-alert.png";
  fs::remove(shot);
  // The row of table 1 (the hall at 160, 65; its list at 40, 150 inside; rows 120 high).
  const std::string row = "click 900 271\n";
  std::ofstream(folder / "hall.script") << "until Test\nclick Test\nuntil 一桌 20000\nwait 1500\n"
                                        << row
                                        << "wait 500\nclick btnQuickJoin\nwait 500\nclick inputDeskID\ntype 77\n"
                                           "click btnSubmit\nuntil 请输入要进入的桌子号! 5000\nwait 800\nshot "
                                        << shot.string() << "\nclick btnOk\nwait 800\n"
                                        << row << "until 房间已满 20000\nwait 2000\nquit 0\n";
  runAgainstScenario("hall-rules.json", folder / "hall.script");
  EXPECT_TRUE(fs::exists(shot));
  fs::remove_all(folder);
}

}  // namespace
