// End to end: GameKovRunner, headless, with a script that presses "Test", against the test peer's game
// server on the test room's port. The first packet the server receives is the room login.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestPaths.h"
#include "tests/app/runner/RunnerSupport.h"
#include "tools/peer/Peer.h"

namespace {

using namespace std::chrono_literals;
using testsupport::peerOnTestPort;
using testsupport::runProgram;

// The peer is made before the runner starts, so its port is already listening when the click on
// "Test" makes the game connect.
TEST(GameKovRunner, TestModeLogsIntoTheTestRoom) {
  const auto peer = peerOnTestPort();
  peer::Peer& server = *peer;

  // The process id keeps parallel runs of this test out of each other's folders.
  const auto folder = std::filesystem::temp_directory_path() / ("gamekov-runner-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto script = folder / "test.script";
  const auto dump = folder / "tree.txt";
  std::ofstream(script) << "until Test\nclick Test\nwait 3000\ndump " << dump.string() << "\nquit 0\n";

  // A runner that hangs is killed after 60 seconds and gives -1, so the check for 0 covers that
  // case too.
  const int code = runProgram(testsupport::distDir() + "/GameKovRunner",
                              {"--headless", "--script", script.string(), "--set", "testServer=127.0.0.1"}, 60s);
  EXPECT_EQ(code, 0);

  const bool got = server.recorder().waitUntil([](const peer::Recorder::State& s) { return !s.received.empty(); }, 5s);
  // Stops the test here, because front() on an empty list would be undefined.
  ASSERT_TRUE(got) << "the game server received nothing";
  const auto first = server.recorder().received(peer::Link::Game).front();
  EXPECT_EQ(first.indexInConnection, 0);
  // The whole encoded packet is compared, so a change in the order, width or byte order of its
  // fields fails here.
  EXPECT_EQ(first.packet.encode(), (peer::Bytes{0x02, 0, 0, 0, 0x01, 0,    0,    0, 0,    0,    0, 0,
                                                0x18, 0, 0, 0, 0xe6, 0x39, 0x01, 0, 0x11, 0x27, 0, 0}));

  std::ifstream tree(dump);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("hallView"), std::string::npos) << "the hall is built once the link is up\n" << text;
  std::filesystem::remove_all(folder);
}

// SIGTERM and SIGINT at any moment of a connected run end it as the window's close does: the loop quits, the
// module is disposed and unloaded (its release line shows), and the exit code is 0.
TEST(GameKovRunner, QuitSignalsEndTheRunAsTheWindowsCloseDoes) {
  const auto peer = peerOnTestPort();
  for (const int signal : {SIGTERM, SIGINT}) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("gamekov-signal-" + std::to_string(getpid()) + "-" + std::to_string(signal));
    std::filesystem::create_directories(folder);
    const auto script = folder / "test.script";
    const auto log = folder / "stderr.txt";
    // The script has no quit line and ends in a very long wait, so the signal is what has to end
    // the run.
    std::ofstream(script) << "until Test\nclick Test\nwait 600000\n";
    // Both rounds share one peer, whose record keeps growing. In the SIGINT round the login of the
    // SIGTERM round is still in it, so only a count above this one proves a new login.
    const std::size_t before = peer->recorder().received(peer::Link::Game).size();
    // Forked here and not through runProgram, which blocks until the program ends and never gives
    // out the pid that the signal needs.
    const pid_t pid = fork();
    if (pid == 0) {
      if (!std::freopen(log.c_str(), "w", stderr)) _exit(127);
      const std::string program = testsupport::distDir() + "/GameKovRunner";
      execl(program.c_str(), program.c_str(), "--headless", "--script", script.c_str(), "--set", "testServer=127.0.0.1",
            static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit leaves at once, without running the exit handlers
      // copied from the test process.
      _exit(127);
    }
    // Connected: the room login reached the peer.
    const bool loggedIn = peer->recorder().waitUntil(
        [before](const peer::Recorder::State& s) { return s.received.size() > before; }, 60s);
    // Sent even when no login was seen, so the child does not outlive the test; the checks wait
    // until it has been reaped.
    kill(pid, signal);
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + 60s;
    pid_t done = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so the loop polls every 20 ms
    // for up to 60 seconds.
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(20ms);
    }
    // The second waitpid reaps the killed child. done stays 0, which makes the check below report
    // the timeout.
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(loggedIn) << signal;
    ASSERT_NE(done, 0) << "the runner did not end after signal " << signal;
    // A signal left to its default action kills the process, and WIFEXITED is then false.
    // WEXITSTATUS has a meaning only after a normal exit, so this check comes first.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself: " << signal;
    EXPECT_EQ(WEXITSTATUS(status), 0) << signal;
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("释放游戏内存"), std::string::npos) << "the module was not disposed before the exit\n" << text;
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
