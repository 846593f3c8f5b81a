// End to end: GameKovRunner in test mode against the test peer. After the room login the hall is the first
// screen; the peer seats other players, the script taps rows and drags the list, and the peer checks the
// table and chair of each sit-down. The hall's screenshot is saved for review as
// <build>/screenshots/hall-runner.png.
#include <gtest/gtest.h>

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

// The centre of the row shown n-th (from 1) of the test hall: the hall at (160, 65), its list box at
// (40, 150) inside it, rows 120 high.
int rowY(int n) { return 65 + 150 + (n - 1) * 120 + 56; }

TEST(HallRunner, TapsOnRowsSitAtTheirTablesFirstEmptyChair) {
  const auto server = testsupport::peerOnTestPort();
  peer::ScenarioRunner scenario(*server,
                                peer::Scenario::load(testsupport::sourceDir() + "/tests/app/view/hall/hall-taps.json"));
  scenario.start();

  const auto folder = std::filesystem::temp_directory_path() / ("hall-runner-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto shots = std::filesystem::path(testsupport::distDir()).parent_path() / "screenshots";
  std::filesystem::create_directories(shots);
  const auto shot = shots / "hall-runner.png";
  const auto dump = folder / "tree.json";
  const auto script = folder / "hall.script";
  std::ofstream(script) << "until Test\n"
                           "click Test\n"
                           "until \"- 6 -\" 20000\n"
                           "until \"Tolvane > Tolvane金币房间\"\n"
                           "wait 1500\n"
                           "shot "
                        << shot.string()
                        << "\n"
                           "dump "
                        << dump.string()
                        << "\n"
                           "click 900 "
                        << rowY(1)
                        << "\n"
                           "wait 300\n"
                           "click 900 "
                        << rowY(4)
                        << "\n"
                           "wait 300\n"
                           "press 900 "
                        << rowY(4)
                        << "\n"
                           "move 900 "
                        << rowY(3)
                        << "\n"
                           "move 900 "
                        << rowY(1)
                        << "\n"
                           "release 900 "
                        << rowY(1)
                        << "\n"
                           "wait 300\n"
                           "click 900 "
                        << rowY(6)
                        << "\n"
                           "wait 300\n"
                           "press 900 "
                        << rowY(1)
                        << "\n"
                           "move 900 "
                        << rowY(3)
                        << "\n"
                           "move 900 "
                        << rowY(4)
                        << "\n"
                           "release 900 "
                        << rowY(4)
                        << "\n"
                           "wait 300\n"
                           "click 900 "
                        << rowY(2)
                        << "\n"
                           "until 桌子已满员 5000\n"
                           "quit 0\n";

  const int code =
      testsupport::runProgram(testsupport::distDir() + "/GameKovRunner",
                              {"--headless", "--script", script.string(), "--set", "testServer=127.0.0.1"}, 90s);
  EXPECT_EQ(code, 0);
  const peer::ScenarioResult result = scenario.wait(30s);
  EXPECT_TRUE(result.finished);
  EXPECT_TRUE(result.passed) << result.failure;

  std::ifstream tree(dump);
  const std::string shown((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
  for (const char* expected : {"Tolvane > Tolvane金币房间", "- 1 -", "- 6 -", "\"Tolvane\""}) {
    EXPECT_NE(shown.find(expected), std::string::npos) << expected;
  }
  EXPECT_TRUE(std::filesystem::exists(shot));
  std::filesystem::remove_all(folder);
}

}  // namespace
