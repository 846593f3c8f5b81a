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
#include <functional>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/runner/RunnerSupport.h"
#include "tests/support/peer/LocalPeer.h"
#include "tests/support/TestPaths.h"
#include "tests/system/LobbyJourney.h"
#include "tests/tools/peer/StackedDecks.h"
#include "tools/peer/Peer.h"
#include "tools/peer/net/OwnLoopback.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kPerson = 80358;  // the account tester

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
      // A store of the run's own: no account remembered by an earlier run fills the login window.
      testsupport::ScopedEnv data("XDG_DATA_HOME", (folder / "data").string());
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
  // The visit log's calls, each as "style/room".
  std::vector<std::string> visitLogs() const {
    std::vector<std::string> out;
    for (const peer::WebCall& c : server->recorder().webCalls()) {
      if (c.path == "/add_logon" && c.form.count("style") && c.form.count("roomid")) {
        out.push_back(c.form.at("style") + "/" + c.form.at("roomid"));
      }
    }
    return out;
  }
  // The game server the module logged into.
  std::uint16_t roomLoginPort() const {
    for (const peer::RecordedPacket& p : server->recorder().received(peer::Link::Game)) {
      if (p.packet.main == 2 && p.packet.sub == 1) return p.port;
    }
    return 0;
  }
  // What the person's score updates (2/8) added up to.
  int personsGain() const {
    int sum = 0;
    for (const peer::RecordedPacket& p : server->recorder().snapshot().sent) {
      if (p.link != peer::Link::Game || p.packet.main != 2 || p.packet.sub != 8) continue;
      const nlohmann::json f = testsupport::LocalPeer::fields(p);
      if (f.value("userId", 0) == kPerson) sum += f.value("addPoint", 0);
    }
    return sum;
  }
  // The player panel's gold in a dump of the tree.
  static std::string panelGold(const fs::path& dump) {
    std::ifstream in(dump);
    const nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
    std::string found;
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
      if (node.value("name", "") == "txtScore" && node.contains("text")) found = node["text"].get<std::string>();
      for (const auto& child : node.value("children", nlohmann::json::array())) walk(child);
    };
    if (!tree.is_discarded()) walk(tree);
    return found;
  }
  bool webCalled(const std::string& path) const {
    const auto calls = server->recorder().webCalls();
    return std::any_of(calls.begin(), calls.end(), [&](const peer::WebCall& c) { return c.path == path; });
  }
};

// The person wins the first hand of the stacked deck; automatic play, switched on once the hand is dealt,
// plays it out for them.
TEST_F(LobbyJourneyTest, FromStartThroughAHandInTheGoldRoomToQuitting) {
  journey.step("start: the login window", "until-clickable btnOk 60000\n", "system-1-login.png");
  // The name field has the focus; Tab goes on to the password.
  journey.step("login: the game list",
               "type tester\nkey tab\ntype tester1\nclick btnOk\nuntil 9720 20000\nuntil 快速匹配 20000\n",
               "system-2-game-list.png");
  // 金币房间: the render of room 1.
  journey.step("a room: the module's hall of tables", "click room1\nuntil \"- 1 -\" 60000\n", "system-3-room.png");
  journey.step("a seat at table 1: the table", "click btnJoin\nuntil-clickable btnBegin 30000\n", "system-4-table.png");
  // The hand moves on while automatic play shows, so this picture is taken without waiting for stillness.
  journey.step(
      "the hand: automatic play",
      "click btnBegin\nuntil-clickable btnTuoguan 30000\nclick btnTuoguan\nuntil-clickable tuoGuanView 10000\nshot " +
          (shots / "system-5-automatic.png").string() + "\n");
  journey.step("the hand's result", "until-clickable continueBtn 120000\n", "system-6-result.png");
  journey.step("rest: the room's hall again", "click restBtn\nuntil-clickable btnQuit 30000\n",
               "system-7-room-again.png");
  // The module's hall names the room too, so the list is known by another room's name.
  journey.step("leaving the room: the game list",
               "click btnQuit\nuntil 快速匹配 30000\ndump " + (folder / "game-list.json").string() + "\n",
               "system-8-game-list-again.png");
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
  EXPECT_EQ(loginPackets(3), 1) << "one login";
  EXPECT_EQ(visitLogs(), (std::vector<std::string>{"2/0", "1/1", "0/1"}))
      << "style/room: the login, the room chosen, the room left";

  const auto counts = server->recorder().read([](const peer::Recorder::State& s) {
    int rooms = 0, results = 0;
    for (const auto& p : s.received) {
      rooms += p.link == peer::Link::Game && p.packet.main == 2 && p.packet.sub == 1 ? 1 : 0;
    }
    for (const auto& p : s.sent) {
      results += p.link == peer::Link::Game && p.packet.main == 4 && p.packet.sub == 104 ? 1 : 0;
    }
    return std::make_pair(rooms, results);
  });
  EXPECT_EQ(counts.first, 1) << "one room login";
  EXPECT_EQ(counts.second, 1) << "one hand to its result";
  EXPECT_EQ(roomLoginPort(), server->gamePorts()[0]) << "the gold room's own game server";
  const int won = personsGain();
  EXPECT_GT(won, 0) << "the person wins the stacked deck";
  EXPECT_EQ(panelGold(folder / "game-list.json"), std::to_string(9720 + won))
      << "the panel shows the gold the module reported on leaving";
}

}  // namespace
