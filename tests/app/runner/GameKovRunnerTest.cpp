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
#include "tools/peer/Peer.h"

namespace {

using namespace std::chrono_literals;

// Runs the program with the arguments; its exit code, or -1 when it did not end in time (it is then killed).
int runProgram(const std::string& program, const std::vector<std::string>& args, std::chrono::seconds limit) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) {
      argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// The test room's port is fixed; another test may hold it for a while.
std::unique_ptr<peer::Peer> peerOnTestPort() {
  peer::PeerOptions options;
  options.ports.game = 10001;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (true) {
    try {
      return std::make_unique<peer::Peer>(options);
    } catch (const std::runtime_error&) {
      if (std::chrono::steady_clock::now() > deadline) {
        throw;
      }
      std::this_thread::sleep_for(100ms);
    }
  }
}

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

  const bool got = server.recorder().waitUntil(
      [](const peer::Recorder::State& s) { return !s.received.empty(); }, 5s);
  ASSERT_TRUE(got) << "the game server received nothing";
  const auto first = server.recorder().received(peer::Link::Game).front();
  EXPECT_EQ(first.indexInConnection, 0);
  EXPECT_EQ(first.packet.encode(),
            (peer::Bytes{0x02, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x18, 0, 0, 0, 0xe6, 0x39, 0x01, 0, 0x11, 0x27, 0, 0}));

  std::ifstream tree(dump);
  const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("hallView"), std::string::npos) << "the hall is built once the link is up\n" << text;
  std::filesystem::remove_all(folder);
}

}  // namespace
