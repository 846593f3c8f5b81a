// End to end at the card table: GameKovRunner, headless, plays whole hands by script against the test peer's
// dealer (two robots, stacked decks): sit down, declare ready, play, claim, win; automatic play to the end of
// a hand; a connection dropped mid-hand and the hand restored. Screenshots of the deal, a claim prompt, the
// 胡 and the result go to screenshots/ for review.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/TestPaths.h"
#include "tests/app/runner/RunnerSupport.h"
#include "tests/tools/peer/StackedDecks.h"
#include "tools/peer/Peer.h"
#include "tools/peer/dealer/Deck.h"
#include "tools/peer/net/OwnLoopback.h"

namespace {

using namespace std::chrono_literals;
using testsupport::runProgram;

class TableRunnerTest : public testing::Test {
 protected:
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("gamekov-table-" + std::to_string(getpid()));
  std::filesystem::path shots = std::filesystem::path(testsupport::distDir()).parent_path() / "screenshots";
  std::unique_ptr<peer::Peer> server;

  void SetUp() override {
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(shots);
  }
  void TearDown() override {
    server.reset();
    std::filesystem::remove_all(folder);
  }

  // The dealer with its rooms on their usual ports (a loopback of the test's own where allowed), robots that
  // move quickly, and these decks.
  void startDealer(std::vector<std::vector<int>> decks, std::uint32_t seed = 7) {
    static const bool own = peer::ownLoopback();
    (void)own;
    peer::PeerOptions options;
    options.dealer = true;
    // Where the module's settings look: the web service and the feedback endpoint.
    options.ports.web = 8000;
    options.ports.feedback = 8080;
    options.dealerSettings = peer::DealerSettings::defaults();
    options.dealerSettings.robotDelayMs = 150;
    options.dealerSettings.turnTimeoutMs = 120000;
    options.dealerSettings.claimTimeoutMs = 120000;
    options.dealerSettings.seed = seed;
    options.dealerSettings.decks = std::move(decks);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!server) {
      try {
        server = std::make_unique<peer::Peer>(options);
      } catch (const std::runtime_error&) {
        if (std::chrono::steady_clock::now() > deadline) throw;
        std::this_thread::sleep_for(100ms);
      }
    }
  }

  int run(const std::string& script, std::chrono::seconds limit = 120s) {
    const auto file = folder / "table.script";
    std::ofstream(file) << script;
    return runProgram(
        testsupport::distDir() + "/GameKovRunner",
        {"--headless", "--script", file.string(), "--set", "testServer=127.0.0.1", "--set", "feedbackHost=127.0.0.1",
         "--set", "feedbackReporterId=1", "--set", "feedbackReporterNickname=tester", "--set", "feedbackKey=table-test",
         "--set", "webBaseUrl=http://127.0.0.1:8000"},
        limit);
  }
  std::string shot(const std::string& name) const { return "shot " + (shots / name).string() + "\n"; }

  // The game messages the person's client sent, as "main/sub".
  std::vector<std::string> sentByClient() const {
    std::vector<std::string> out;
    for (const auto& p : server->recorder().received(peer::Link::Game)) {
      out.push_back(std::to_string(p.packet.main) + "/" + std::to_string(p.packet.sub));
    }
    return out;
  }
  bool clientSent(const std::string& what) const {
    const auto all = sentByClient();
    return std::find(all.begin(), all.end(), what) != all.end();
  }
  // The codes of the person's claim answers (4/111) other than a pass.
  std::vector<int> answers() const {
    std::vector<int> out;
    for (const auto& p : server->recorder().received(peer::Link::Game)) {
      if (p.packet.main == 4 && p.packet.sub == 111 && p.packet.payload.size() >= 4 && p.packet.payload[0] != 128) {
        out.push_back(p.packet.payload[0]);
      }
    }
    return out;
  }
  // Automatic problem reports of that kind the module posted to the feedback endpoint: 4 a failed check,
  // 5 the banker's record of a hand.
  int reportsOfKind(const std::string& kind) const {
    int n = 0;
    for (const auto& call : server->recorder().snapshot().webCalls) {
      const auto type = call.form.find("type");
      n += call.server == "feedback" && type != call.form.end() && type->second == kind ? 1 : 0;
    }
    return n;
  }
  int consistencyReports() const { return reportsOfKind("4"); }
  int dealerSent(int main, int sub) const {
    int n = 0;
    for (const auto& p : server->recorder().snapshot().sent) {
      n += p.packet.main == static_cast<std::uint32_t>(main) && p.packet.sub == static_cast<std::uint32_t>(sub) ? 1 : 0;
    }
    return n;
  }
};

// Into the player-created room, tap table 1 (欢乐桌), declare ready: the robots sit and the hand is dealt.
const char* const SIT_AND_BEGIN =
    "until Test\n"
    "click Test\n"
    "until 欢乐桌\n"
    "click 1614 390\n"
    "wait 2500\n"
    "click btnBegin\n";

// The stacked deck: the person, banker, plays 小十 from its column and wins on 大伍 turned up next.
TEST_F(TableRunnerTest, AWholeHandToAWinWithTheResult) {
  startDealer({testsupport::personWinsDeck()});
  const std::string script = std::string(SIT_AND_BEGIN) + "wait 1000\n" + shot("table-deal.png") +
                             "wait 2500\n"
                             "click 1059 1000\n"
                             "wait 200\n"
                             "click btnOutCard\n"
                             "wait 3000\n" +
                             shot("table-prompt.png") +
                             "click btnHu\n"
                             "wait 800\n" +
                             shot("table-hu.png") + "wait 5000\n" + shot("table-result.png") + "quit 0\n";
  EXPECT_EQ(run(script), 0);
  EXPECT_TRUE(clientSent("2/3"));
  EXPECT_TRUE(clientSent("4/110")) << "the play";
  EXPECT_TRUE(clientSent("4/111")) << "the 胡";
  EXPECT_EQ(dealerSent(4, 104), 1) << "the hand ended";
  EXPECT_FALSE(clientSent("4/119")) << "the hands added up";
  EXPECT_EQ(reportsOfKind("5"), 1) << "the banker's record of the hand";
  EXPECT_EQ(consistencyReports(), 0) << "every count held";
}

}  // namespace

// Automatic play switched on after the deal plays and answers for the person until the hand ends.
TEST_F(TableRunnerTest, AutomaticPlayFinishesTheHandByItself) {
  startDealer({testsupport::personWinsDeck()});
  const std::string script = std::string(SIT_AND_BEGIN) +
                             "wait 3500\n"
                             "click btnTuoguan\n"
                             "wait 30000\n" +
                             shot("table-automatic.png") + "quit 0\n";
  EXPECT_EQ(run(script), 0);
  EXPECT_TRUE(clientSent("4/110")) << "played without a click on a card";
  EXPECT_EQ(dealerSent(4, 104), 1) << "the hand ended";
  EXPECT_EQ(consistencyReports(), 0) << "every count held";
}

// The game connection drops mid-hand (the runner ends with its turn open); a new run logs in again and the
// desk snapshot restores the running hand, which automatic play then finishes.
TEST_F(TableRunnerTest, ADroppedConnectionIsRestoredFromTheDeskSnapshot) {
  startDealer({testsupport::personWinsDeck()});
  EXPECT_EQ(run(std::string(SIT_AND_BEGIN) + "wait 3500\nquit 0\n"), 0);
  const std::string script =
      "until Test\n"
      "click Test\n"
      "wait 3000\n" +
      shot("table-restored.png") +
      "click btnTuoguan\n"
      "wait 30000\n"
      "quit 0\n";
  EXPECT_EQ(run(script), 0);
  const auto snapshots = server->recorder().read([](const peer::Recorder::State& s) {
    int n = 0;
    for (const auto& p : s.sent) n += p.packet.main == 3 && p.packet.sub == 1 && p.packet.payload.size() == 1440;
    return n;
  });
  EXPECT_EQ(snapshots, 1) << "the running hand's desk snapshot";
  EXPECT_EQ(dealerSent(4, 104), 1) << "the restored hand went on to its end";
  EXPECT_FALSE(clientSent("4/119")) << "the restored hands added up";
  EXPECT_EQ(consistencyReports(), 0) << "every count held after the restore";
}

std::vector<int> deckOf(const std::string& name) {
  std::ifstream in(testsupport::sourceDir() + "/tools/peer/decks/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return peer::Deck::decksFromJson(nlohmann::json::parse(text.str())).at(0);
}

// The stacked deck tools/peer/decks/person-claims.json: the person, banker with 13 columns, drags a 大拾 onto
// the 大柒, plays 大伍 (column 10), claims 碰 on the 小十 that comes, plays 小一, claims 吃 on 大叁 with a
// choice of two runs, picks the first and lets automatic play finish the hand.
TEST_F(TableRunnerTest, AHandWithADragAPengAndAChiChosenInTheDialog) {
  startDealer({deckOf("person-claims")});
  const std::string script = std::string(SIT_AND_BEGIN) +
                             "wait 3700\n"
                             "press 1334 1000\n"
                             "move 1300 1000\n"
                             "move 1278 1000\n"
                             "release 1278 1000\n"
                             "wait 200\n"
                             "click 1166 1000\n"
                             "wait 200\n"
                             "click btnOutCard\n"
                             "wait 4000\n" +
                             shot("table-peng-prompt.png") +
                             "click btnPeng\n"
                             "wait 1500\n"
                             "click 690 1000\n"
                             "wait 200\n"
                             "click btnOutCard\n"
                             "wait 4000\n"
                             "click btnChi\n"
                             "wait 800\n" +
                             shot("table-chi-dialog.png") +
                             "click 914 477\n"
                             "wait 1500\n"
                             "click btnTuoguan\n"
                             "wait 30000\n" +
                             shot("table-claims-end.png") + "quit 0\n";
  EXPECT_EQ(run(script), 0);
  EXPECT_EQ(answers(), (std::vector<int>{2, 1})) << "the 碰, then the 吃 of the run picked";
  EXPECT_EQ(dealerSent(4, 104), 1) << "the hand ended";
  EXPECT_FALSE(clientSent("4/119"));
  EXPECT_EQ(consistencyReports(), 0) << "every count held";
}

// The stacked deck tools/peer/decks/drawn.json, played by automatic play from the deal on: nobody wins, the
// pile runs out and the hand is drawn (荒庄).
TEST_F(TableRunnerTest, AHandPlayedOutToADraw) {
  startDealer({deckOf("drawn")});
  const std::string script = std::string(SIT_AND_BEGIN) +
                             "wait 3500\n"
                             "click btnTuoguan\n"
                             "wait 22000\n" +
                             shot("table-drawn.png") + "wait 18000\nquit 0\n";
  EXPECT_EQ(run(script), 0);
  const auto winner = server->recorder().read([](const peer::Recorder::State& s) {
    for (const auto& p : s.sent) {
      if (p.packet.main == 4 && p.packet.sub == 104 && p.packet.payload.size() >= 32) {
        const auto* b = &p.packet.payload[28];
        return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
      }
    }
    return std::int32_t{-9};
  });
  EXPECT_EQ(winner, -1) << "drawn";
  EXPECT_FALSE(clientSent("4/119"));
  EXPECT_EQ(consistencyReports(), 0) << "every count held";
}
