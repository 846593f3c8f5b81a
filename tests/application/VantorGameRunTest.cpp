// End to end: VantorGame headless against the test peer's web service, from start through the version
// question and the small-game list to the login window, the login link asking for the lists, and the quit
// question of the back key; the question and the login window are saved for review
// (screenshots/lobby-version-question.png, lobby-login.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestPaths.h"
#include "tests/support/peer/LocalPeer.h"
#include "tests/app/runner/RunnerSupport.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(VantorGameRun, StartsThroughTheVersionQuestionAndEndsWithZeroFromTheBackKeysQuestion) {
  testsupport::LocalPeer::Options options;
  options.dealer = true;  // the login server answers the lists
  testsupport::LocalPeer peer{options};
  peer.peer().webReplies().set(
      "update.xml", {.contentType = "text/xml",
                     .body = "<?xml version=\"1.0\"?><root><update version=\"9.9.9\" forceVer=\"0.0.1\" url=\"" +
                             peer.webBaseUrl() + "/download.html\"/></root>"});
  const fs::path folder = fs::path(testsupport::distDir()).parent_path() / "screenshots";
  fs::create_directories(folder);
  const fs::path shot = folder / "lobby-version-question.png";
  fs::remove(shot);
  const fs::path script = fs::temp_directory_path() / ("vantor-lobby-run-" + std::to_string(::getpid()) + ".txt");
  const fs::path login = folder / "lobby-login.png";
  fs::remove(login);
  std::ofstream(script) << "until 建议升级到最新版本 20000\nwait 600\nshot " << shot.string()
                        << "\nclick btnCancel\nwait 1500\nshot " << login.string()
                        << "\nkey back\nuntil 确定需要退出吗 5000\nwait 600\nclick btnOk\nwait 5000\nquit 3\n";
  const int code = testsupport::runProgram(
      testsupport::distDir() + "/VantorGame",
      {"--headless", "--script", script.string(), "--set", "serverConfig.webBaseUrl=" + peer.webBaseUrl(), "--set",
       "serverConfig.loginServerIp=127.0.0.1", "--set",
       "serverConfig.loginServerPort=" + std::to_string(peer.ports().login)},
      90s);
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
  fs::remove(script);
}

}  // namespace
