// The lobby's main object against the test peer: its login and registration windows as a player uses them,
// through the root view's dispatch of the server's answers: each refusal's text, and the accepted login that
// ends on the game list.
#include "application/VantorGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/view/common/ArtParts.h"
#include "application/VantorGameSettings.h"
#include "application/control/http/Http.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/View.h"
#include "application/view/game/GameListHall.h"
#include "application/view/game/SceneView.h"
#include "application/view/login/LoginView.h"
#include "application/view/login/RegistView.h"
#include "application/view/windows/AlertView.h"
#include "application/view/windows/WindowsCommonListView.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/net/NetService.h"
#include "platform/system/AppFolder.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/application/LoginClient.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestPaths.h"
#include "tests/support/peer/LocalPeer.h"

namespace application {
namespace {

namespace fs = std::filesystem;
using testsupport::pumpUntil;

// A whole VantorGame stands on a stage and is used through its windows: the helpers fill the
// fields, send clicks through this function and pump the loop while the peer's login server
// answers. Outcomes are read from the open windows, the last alert and the player in ConfigData.
// The peer's record of packets tells whether a request left at all: under main 1, sub 3 is a login
// and sub 2 a registration. TearDown clears the shared settings, the singletons and the data
// folder so that tests do not see each other's player.
void click(const std::shared_ptr<platform::DisplayObject>& node) {
  ASSERT_NE(node, nullptr);
  platform::PointerEvent event(platform::PointerEvent::kClick, node->localToGlobal({1, 1}), true, false);
  node->dispatchEvent(event);
}

// The loop, the network service and the peer come from the DealerLoop base. Bases are built before
// members and destroyed after them, so the scope, the stage and the game can rely on them
// throughout.
class VantorGameAccountTest : public ::testing::Test, protected testsupport::DealerLoop {
 protected:
  platform::Scope scope;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<VantorGame> game;
  ConfigData& config = *ConfigData::instance();
  // The process id gives each run its own folder, as TearDown deletes it with all its contents.
  fs::path data = fs::temp_directory_path() / ("vantor-account-test-" + std::to_string(::getpid()));

  void SetUp() override {
    // The remembered name goes to a store of this test's own.
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    platform::AppFolder::set(testsupport::distDir());
    // The peer's login port is known only at run time. These overrides have to be set before the
    // game is created below.
    VantorGameSettings::current().serverConfig = {{"serverConfig.webBaseUrl", peer.webBaseUrl()},
                                                  {"serverConfig.loginServerIp", "127.0.0.1"},
                                                  {"serverConfig.loginServerPort", std::to_string(peer.ports().login)}};
    // Callbacks that do nothing: an exit asked for by the game must not end the test process, and
    // functions handed to afterFrames are dropped without being run.
    VantorGame::Program program;
    program.exit = [](int) {};
    program.afterFrames = [](int, std::function<void()>) {};
    program.openAddress = [](const std::string&) { return false; };
    game = VantorGame::create(scope, loop, &net, std::move(program), 100);
    stage->addChild(game);
    // The lists are in: the login window takes input.
    ASSERT_TRUE(pumpUntil(loop, [&] { return game->view().mouseChildren() && loginView(); }));
  }
  void TearDown() override {
    // The stage shares ownership of the game, so without this step the reset below would leave it
    // alive while the scope is disposed.
    stage->removeChild(game);
    game.reset();
    scope.dispose();
    Http::getInstance().unbind();
    VantorGameSettings::current().serverConfig.clear();
    config._gameConnectArr.clear();
    config._myUserInfo.reset();
    config._registNikeName.clear();
    config._registPassword.clear();
    config._loginServerIp.clear();
    config._loginServerPort = 0;
    LibData::instance()->setSymbolSource(nullptr);
    platform::AppFolder::reset();
    testsupport::dropSingletons();
    ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(data);
  }

  WindowsCommonListView& windows() const { return game->view().windows(); }
  std::shared_ptr<LoginView> loginView() const {
    return std::dynamic_pointer_cast<LoginView>(windows().GetWindow(LoginView::NAME));
  }
  std::shared_ptr<RegistView> registView() const {
    return std::dynamic_pointer_cast<RegistView>(windows().GetWindow(RegistView::NAME));
  }
  // Searches the window list from its end, so of several alerts the last one counts. Without an
  // alert the result is empty, which the tests use as the sign that nothing was reported.
  std::string topAlert() const {
    const auto names = windows().windowNames();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
      if (const auto alert = std::dynamic_pointer_cast<app::AlertView>(windows().GetWindow(*it))) {
        return alert->alertText();
      }
    }
    return {};
  }
  // Needed between the cases of one test: an alert left open would satisfy the next wait for a
  // text at once, with the old text.
  void closeAlerts() {
    for (const auto& name : windows().windowNames()) {
      if (std::dynamic_pointer_cast<app::AlertView>(windows().GetWindow(name))) windows().ClearWindow(name);
    }
  }
  std::size_t sent(std::uint32_t sub) const {
    std::size_t n = 0;
    for (const auto& p : peer.packets(peer::Link::Login)) n += p.packet.main == 1u && p.packet.sub == sub;
    return n;
  }
  // The player fills the login window and presses its login button; true once the server's answer is in.
  bool logIn(const std::string& name, const std::string& password) {
    const auto login = loginView();
    if (!login) return false;
    login->nameField()->setText(name);
    login->passwordField()->setText(password);
    // Counted before the click, because earlier logins of the same test are in the record too and
    // must not pass for this one.
    const std::size_t before = sent(3);
    click(app::ArtParts::part(login->art(), "btnOk"));
    // Both conditions are needed. The packet alone says nothing about the answer, and a missing
    // busy window alone could also mean that nothing has been sent.
    return pumpUntil(loop, [&] { return sent(3) > before && windows().GetWindow("busy") == nullptr; });
  }
  // The same in the registration window; true once it has sent (and the answer is in) or refused.
  bool registerAs(const std::string& name, const std::string& password, const std::string& repeat) {
    const auto regist = registView();
    if (!regist) return false;
    regist->nameField()->setText(name);
    regist->passwordField()->setText(password);
    regist->repeatField()->setText(repeat);
    click(app::ArtParts::part(regist->art(), "registBtn"));
    // A refusal by the window itself sends nothing, so waiting for a packet here would fail for
    // those cases; only the busy window is watched. True therefore does not mean that the server
    // was asked, which the test checks with sent(2).
    return pumpUntil(loop, [&] { return windows().GetWindow("busy") == nullptr; });
  }
};

TEST_F(VantorGameAccountTest, EachRefusedLoginShowsItsTextAndTheLoginWindowStays) {
  // The account is in use on another connection for the last case.
  testsupport::LoginClient other(loop, net);
  struct Case {
    const char* name;
    const char* password;
    bool othersFirst;
    const char* text;
  };
  for (const Case& c : {Case{"nobody", "tester1", false, View::WRONG_ACCOUNT_TEXT},
                        Case{"tester", "tester2", false, View::WRONG_PASSWORD_TEXT},
                        Case{"tester", "tester1", true, View::ACCOUNT_IN_USE_TEXT}}) {
    SCOPED_TRACE(c.text);
    // The second client stands outside the loop and stays logged in during the case. Name and
    // password are then right, so the account being in use is the only reason left for the
    // refusal.
    if (c.othersFirst) {
      other.link->Connect();
      ASSERT_TRUE(other.waitForState("success"));
      ASSERT_EQ(other.login("tester", "tester1").loginResult, 0);
    }
    ASSERT_TRUE(logIn(c.name, c.password));
    ASSERT_TRUE(pumpUntil(loop, [&] { return !topAlert().empty(); }));
    EXPECT_EQ(topAlert(), c.text);
    EXPECT_NE(loginView(), nullptr);
    EXPECT_EQ(config._myUserInfo, nullptr);
    closeAlerts();
  }
}

TEST_F(VantorGameAccountTest, AnAcceptedLoginEndsOnTheGameListWithThePlayer) {
  ASSERT_TRUE(logIn("tester", "tester1"));
  // The closed busy window only says that the answer came in, so the player's data gets a wait of
  // its own before it is read.
  ASSERT_TRUE(pumpUntil(loop, [&] { return config._myUserInfo != nullptr; }));
  EXPECT_EQ(loginView(), nullptr);
  EXPECT_EQ(topAlert(), "");
  EXPECT_EQ(config._myUserInfo->_nikeName, "tester");
  EXPECT_DOUBLE_EQ(config._myUserInfo->_gold, 9720);
  GameListHall& hall = game->view().sceneView().gameListHall();
  // Compares the pointers: the hall shows the very object held in ConfigData, not a copy with
  // equal values.
  EXPECT_EQ(hall.shownUser(), config._myUserInfo);
  EXPECT_TRUE(hall.roomListShown());
  EXPECT_EQ(hall.shownRooms().size(), 4u) << "game 1's rooms";
  EXPECT_TRUE(game->view().mouseChildren());
  // The hall's own calls (the sign-in state, the picture) share the loop: it runs while the log goes out.
  std::optional<peer::WebCall> visit;
  ASSERT_TRUE(pumpUntil(loop, [&] {
    // With a waiting time of 0 this only looks. A real wait here would hold up the loop that has
    // to send the call.
    visit = peer.waitForWebCall("/add_logon", std::chrono::milliseconds(0));
    return visit.has_value();
  }));
  EXPECT_EQ(visit->form.at("style"), "2");
}

TEST_F(VantorGameAccountTest, EachRefusedRegistrationShowsItsTextThenANewNameRegistersAndLogsIn) {
  // The click swaps the two windows by itself; the checks that follow need no pumping.
  click(app::ArtParts::part(loginView()->art(), "btnRegist"));
  ASSERT_NE(registView(), nullptr);
  EXPECT_EQ(loginView(), nullptr);
  // The request count runs through all the cases. Three letters in the name or five in the
  // password are too few, differing passwords and a banned word are caught next, and all four stop
  // in the window, so the count stays 0. Only "tester" passes these checks, reaches the server and
  // makes it 1.
  struct Case {
    const char* name;
    const char* password;
    const char* repeat;
    const char* text;
    std::size_t requests;  // registrations the server has had by then
  };
  // "admin" is in the shipped banned-word list.
  for (const Case& c : {Case{"abc", "123456", "123456", RegistView::NAME_SHORT_TEXT, 0},
                        Case{"abcd", "12345", "12345", RegistView::PASSWORD_SHORT_TEXT, 0},
                        Case{"abcd", "123456", "123457", RegistView::PASSWORDS_DIFFER_TEXT, 0},
                        Case{"myadmin1", "123456", "123456", RegistView::BANNED_TEXT, 0},
                        Case{"tester", "123456", "123456", View::NAME_USED_TEXT, 1}}) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(registerAs(c.name, c.password, c.repeat));
    ASSERT_TRUE(pumpUntil(loop, [&] { return !topAlert().empty(); }));
    EXPECT_EQ(topAlert(), c.text);
    EXPECT_EQ(sent(2), c.requests);
    EXPECT_NE(registView(), nullptr) << "the window stays for another try";
    closeAlerts();
  }
  // No login is entered here: the accepted registration, the second request to reach the server,
  // goes on to log in by itself and closes both windows.
  ASSERT_TRUE(registerAs("newplayer", "secret1", "secret1"));
  ASSERT_TRUE(pumpUntil(loop, [&] { return config._myUserInfo != nullptr; }));
  EXPECT_EQ(config._myUserInfo->_nikeName, "newplayer");
  EXPECT_EQ(registView(), nullptr);
  EXPECT_EQ(loginView(), nullptr);
  EXPECT_EQ(topAlert(), "");
  EXPECT_EQ(sent(2), 2u);
  // The login packet must carry the new name, which shows that the player came from a login of its
  // own and not from the registration's answer.
  const auto login = peer.waitForPacket(peer::Link::Login, 1, 3);
  ASSERT_TRUE(login);
  EXPECT_EQ(testsupport::LocalPeer::fields(*login)["userName"], "newplayer");
}

}  // namespace
}  // namespace application
