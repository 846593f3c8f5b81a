// End to end: VantorGame headless against the test peer's web service and login server, from start through
// the version question and the small-game list to the login window, the login link asking for the lists,
// and the quit question of the back key; and from start through a login to the game list. The screens are
// saved for review (screenshots/lobby-version-question.png, lobby-login.png, lobby-game-list.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/interfaces/Product.h"
#include "platform/system/KeyValueStore.h"
#include "tests/application/LoginClient.h"
#include "tests/support/TestPaths.h"
#include "tests/support/peer/LocalPeer.h"
#include "tests/app/runner/RunnerSupport.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Where a screen is saved for review; nothing there yet.
fs::path screenshot(const std::string& name) {
  const fs::path folder = fs::path(testsupport::distDir()).parent_path() / "screenshots";
  fs::create_directories(folder);
  fs::remove(folder / name);
  return folder / name;
}

fs::path temporary(const std::string& suffix) {
  return fs::temp_directory_path() / ("vantor-lobby-run-" + std::to_string(::getpid()) + suffix);
}

// The local stores of this test's runs, in a folder of its own (the user's stay untouched).
struct PrivateStores {
  fs::path folder = temporary("-data");
  PrivateStores() { ::setenv("XDG_DATA_HOME", folder.c_str(), 1); }
  ~PrivateStores() {
    ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(folder);
  }
};

// VantorGame headless on the script, pointed at the peer; its exit code.
int runLobby(testsupport::LocalPeer& peer, const std::string& script) {
  const fs::path file = temporary(".txt");
  std::ofstream(file) << script;
  const int code = testsupport::runProgram(
      testsupport::distDir() + "/VantorGame",
      {"--headless", "--script", file.string(), "--set", "serverConfig.webBaseUrl=" + peer.webBaseUrl(), "--set",
       "serverConfig.loginServerIp=127.0.0.1", "--set",
       "serverConfig.loginServerPort=" + std::to_string(peer.ports().login)},
      90s);
  fs::remove(file);
  return code;
}

TEST(VantorGameRun, StartsThroughTheVersionQuestionAndEndsWithZeroFromTheBackKeysQuestion) {
  const PrivateStores stores;
  testsupport::LocalPeer peer{testsupport::dealerPeer()};
  peer.peer().webReplies().set(
      "update.xml", {.contentType = "text/xml",
                     .body = "<?xml version=\"1.0\"?><root><update version=\"9.9.9\" forceVer=\"0.0.1\" url=\"" +
                             peer.webBaseUrl() + "/download.html\"/></root>"});
  const fs::path shot = screenshot("lobby-version-question.png");
  const fs::path login = screenshot("lobby-login.png");
  const int code = runLobby(
      peer, "until 建议升级到最新版本 20000\nwait 600\nshot " + shot.string() + "\nclick btnCancel\nwait 1500\nshot " +
                login.string() + "\nkey back\nuntil 确定需要退出吗 5000\nwait 600\nclick btnOk\nwait 5000\nquit 3\n");
  EXPECT_EQ(code, 0) << "OK on the quit question ends the lobby with 0 (3: the script ran out)";
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_TRUE(fs::exists(login));
  bool checked = false;
  bool listed = false;
  for (const auto& call : peer.webCalls()) {
    checked = checked || call.path == "/update.xml";
    listed = listed || call.path == "/littleGame.json";
  }
  EXPECT_TRUE(checked);
  EXPECT_TRUE(listed) << "Cancel on the suggested question goes on to the small-game list";
  EXPECT_TRUE(peer.waitForPacket(peer::Link::Login, 1, 6, 1s)) << "connected, the lobby asks for the lists";
}

TEST(VantorGameRun, StartsAndLogsInToTheGameList) {
  testsupport::LocalPeer peer{testsupport::dealerPeer()};
  // The name a player logged in with before: the login window shows it.
  const PrivateStores stores;
  {
    auto store =
        platform::KeyValueStore::open("userAccount", platform::KeyValueStore::dataFolder(app::PRODUCT_DATA_FOLDER));
    ASSERT_TRUE(store);
    store->set("userName", "tester");
    ASSERT_TRUE(store->flush());
  }
  const fs::path shot = screenshot("lobby-game-list.png");
  const fs::path dump = temporary(".json");
  // The strip's room names: the lists are in and input is on; the remembered name: the login window is filled;
  // the gold on the hall's panel: the player is in.
  const int code = runLobby(peer,
                            "until 金币房间 20000\nuntil tester 5000\nclick txtPassword\ntype tester1\nclick "
                            "btnOk\nuntil 9720 5000\nshot " +
                                shot.string() + "\ndump " + dump.string() + "\nquit 0\n");
  EXPECT_EQ(code, 0) << "1: a script step failed";
  EXPECT_TRUE(fs::exists(shot));
  const auto login = peer.waitForPacket(peer::Link::Login, 1, 3, 1s);
  ASSERT_TRUE(login);
  EXPECT_EQ(testsupport::LocalPeer::fields(*login)["userName"], "tester");
  const auto visit = peer.waitForWebCall("/add_logon", 1s);
  ASSERT_TRUE(visit) << "logged in: the visit log";
  EXPECT_EQ(visit->form.at("userid"), "80358");
  // No account window is left on the game list.
  std::ifstream in(dump);
  const nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
  fs::remove(dump);
  ASSERT_FALSE(tree.is_discarded());
  const std::string text = tree.dump();
  EXPECT_EQ(text.find("\"txtPassword\""), std::string::npos) << "the hall's panel has a txtUserName of its own";
  EXPECT_EQ(text.find("\"btnRegist\""), std::string::npos);
}

}  // namespace
