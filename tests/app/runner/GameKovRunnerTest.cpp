// End to end: GameKovRunner, headless, with a script that presses "Test", against the test peer's game
// server on the test room's port. The first packet the server receives is the room login.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/TestPaths.h"
#include "tests/app/runner/RunnerSupport.h"
#include "tools/peer/Peer.h"

namespace {

using namespace std::chrono_literals;
using apprunner::peerOnTestPort;
using apprunner::runProgram;

TEST(GameKovRunner, TestModeLogsIntoTheTestRoom) {
  const auto peer = peerOnTestPort();
  peer::Peer& server = *peer;

  const auto folder = std::filesystem::temp_directory_path() / ("gamekov-runner-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto script = folder / "test.script";
  const auto dump = folder / "tree.txt";
  std::ofstream(script) << "until Test\nclick Test\nwait 3000\ndump " << dump.string() << "\nquit 0\n";

  const int code = runProgram(testsupport::distDir() + "/GameKovRunner",
                              {"--headless", "--script", script.string(), "--set", "testServer=127.0.0.1"}, 60s);
  EXPECT_EQ(code, 0);

  const bool got = server.recorder().waitUntil([](const peer::Recorder::State& s) { return !s.received.empty(); }, 5s);
  ASSERT_TRUE(got) << "the game server received nothing";
  const auto first = server.recorder().received(peer::Link::Game).front();
  EXPECT_EQ(first.indexInConnection, 0);
  EXPECT_EQ(first.packet.encode(), (peer::Bytes{0x02, 0, 0, 0, 0x01, 0,    0,    0, 0,    0,    0, 0,
                                                0x18, 0, 0, 0, 0xe6, 0x39, 0x01, 0, 0x11, 0x27, 0, 0}));

  std::ifstream tree(dump);
  const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("hallView"), std::string::npos) << "the hall is built once the link is up\n" << text;
  std::filesystem::remove_all(folder);
}

}  // namespace
