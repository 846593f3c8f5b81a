// The whole system as a player meets it: the test peer in dealer mode on the ports scripts/run gives it, and
// VantorGame headless against it, pointed at it only by --set (the shipped serverConfig.xml untouched). One
// script walks from start to quitting; every wait ends on what the program shows (until, until-clickable,
// settle), bounded only against a program that never gets there. Each screen is saved for review in
// screenshots/system-*.png, the run's diagnostic lines in screenshots/system-run.log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/app/runner/RunnerSupport.h"
#include "tests/support/TestPaths.h"
#include "tests/system/LobbyJourney.h"
#include "tests/tools/peer/StackedDecks.h"
#include "tools/peer/Peer.h"
#include "tools/peer/net/OwnLoopback.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class LobbyJourneyTest : public testing::Test {
 protected:
  fs::path shots = fs::path(testsupport::distDir()).parent_path() / "screenshots";
  fs::path folder = fs::temp_directory_path() / ("vantor-system-" + std::to_string(getpid()));
  testsupport::LobbyJourney journey{shots};
  std::unique_ptr<peer::Peer> server;

  void SetUp() override {
    fs::create_directories(shots);
    fs::create_directories(folder);
    startPeer();
  }
  void TearDown() override {
    server.reset();
    fs::remove_all(folder);
  }

  // The dealer as `vantor-peer --dealer` runs it, on its usual ports in a loopback of the test's own (so no
  // other test meets them); where that is not allowed, every server on a free port, since the lobby and the
  // module learn every address from the command line and the login server's lists. Quick robots, and the
  // deck the person wins with.
  void startPeer() {
    static const bool own = peer::ownLoopback();
    peer::PeerOptions options;
    options.dealer = true;
    options.dealerSettings = peer::DealerSettings::defaults();
    if (own) {
      options.ports = peer::Ports{5000, 10001, 10010, 10020, 8000, 8080};
    } else {
      for (peer::DealerRoomSettings& room : options.dealerSettings.rooms) room.port = 0;
    }
    options.dealerSettings.robotDelayMs = 150;
    options.dealerSettings.turnTimeoutMs = 120000;
    options.dealerSettings.claimTimeoutMs = 120000;
    options.dealerSettings.decks = {testsupport::personWinsDeck()};
    server = testsupport::peerWhenPortsFree(options);
  }

  // Runs the journey's script; the exit code, and the program's diagnostic lines in `log`.
  int run(std::string& log) {
    const fs::path script = folder / "journey.txt";
    std::ofstream(script) << journey.script();
    const fs::path logFile = shots / "system-run.log";
    const std::string web = server->webBaseUrl();
    int code = 0;
    {
      testsupport::StderrToFile toLog(logFile);
      code = testsupport::runProgram(testsupport::distDir() + "/VantorGame",
                                     {"--headless", "--script", script.string(), "--set", "webBaseUrl=" + web, "--set",
                                      "serverConfig.webBaseUrl=" + web, "--set", "serverConfig.loginServerIp=127.0.0.1",
                                      "--set", "serverConfig.loginServerPort=" + std::to_string(server->ports().login)},
                                     240s);
    }
    log = testsupport::readFile(logFile);
    return code;
  }

  int loginPackets(int sub) const {
    const auto all = server->recorder().received(peer::Link::Login);
    return static_cast<int>(std::count_if(all.begin(), all.end(), [sub](const peer::RecordedPacket& p) {
      return p.packet.main == 1 && p.packet.sub == static_cast<std::uint32_t>(sub);
    }));
  }
  bool webCalled(const std::string& path) const {
    const auto calls = server->recorder().webCalls();
    return std::any_of(calls.begin(), calls.end(), [&](const peer::WebCall& c) { return c.path == path; });
  }
};

TEST_F(LobbyJourneyTest, FromStartToQuitting) {
  journey.step("start: the login window", "until-clickable btnOk 60000\n", "system-1-login.png");
  journey.step("quit: the back key's question", "key back\nuntil 确定需要退出吗 10000\n", "system-9-quit.png");
  // OK ends the lobby with 0; a lobby still running after it fails the run.
  journey.step("quit: OK ends the lobby", "click btnOk\nuntil \"(the lobby has ended)\" 30000\n");

  std::string log;
  const int code = run(log);
  EXPECT_EQ(code, 0) << "stopped at: " << journey.failedStep(log) << "\n"
                     << testsupport::LobbyJourney::failureLine(log)
                     << "\n(the run's lines: screenshots/system-run.log)";
  for (const fs::path& shot : journey.shots()) {
    EXPECT_TRUE(fs::exists(shot)) << shot;
  }
  EXPECT_TRUE(webCalled("/update.xml")) << "the version check";
  EXPECT_TRUE(webCalled("/littleGame.json")) << "the small-game list";
  EXPECT_EQ(loginPackets(6), 1) << "connected, the lobby asks for the lists once";
}

}  // namespace
