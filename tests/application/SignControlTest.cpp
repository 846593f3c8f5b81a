// The daily sign-in against the test peer's web service: get_signin's state, the sign-in, its refusals and
// faults, and the reward window.
#include "application/control/sign/SignControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/view/windows/AlertView.h"
#include "application/control/http/Http.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/login/SigninView.h"
#include "application/view/windows/BusyView.h"
#include "application/view/windows/WindowsCommonListView.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/TextField.h"
#include "platform/net/NetService.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/application/LobbyArt.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/peer/LocalPeer.h"

namespace application {
namespace {

using testsupport::pumpUntil;

// Creating a SignControl already asks for get_signin, so each test sets the peer's reply before
// that. A usable answer fills signConfig and signGetSess in ConfigData and calls the hall; doSign
// then posts the sign-in and shows its result through the windows. The fixture stands in for the
// hall with two counters and puts a user with 1000 gold in place.
class SignControlTest : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  testsupport::LocalPeer peer;
  platform::NetService net{loop};
  platform::Scope scope;
  platform::SymbolSpace space{platform::SymbolSpace::Missing::None};
  std::shared_ptr<WindowsCommonListView> windows;
  int shown = 0;
  int panelRedrawn = 0;

  void SetUp() override {
    if (!testsupport::addLobbyArt(space)) {
      GTEST_SKIP() << "the lobby's art is not built";
    }
    LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
    windows = WindowsCommonListView::create(scope, &loop, [] {});
    Http::getInstance().start(scope, &loop, &net);
    Http::getInstance().init(peer.webBaseUrl());
    auto user = std::make_shared<UserInfo>();
    // Somebody has to be logged in, or the control sends no request at all.
    user->_chrId = 80358;
    user->_nikeName = "tester";
    user->_gold = 1000;
    ConfigData::instance()->_myUserInfo = user;
  }
  void TearDown() override {
    if (windows) windows->dispose();
    scope.dispose();
    Http::getInstance().unbind();
    // A reply set for a call stays in force until it is cleared.
    for (const char* call : {"get_signin", "signin"}) peer.peer().webReplies().clear(call);
    const auto config = ConfigData::instance();
    config->_myUserInfo.reset();
    config->signConfig.reset();
    // Cleared along with signConfig, so the next test does not begin with a sign-in state already
    // known.
    config->signGetSess = false;
    LibData::instance()->setSymbolSource(nullptr);
    testsupport::dropSingletons();
  }
  // The first callback counts how often the state was shown, the second how often the panel was
  // redrawn after a reward. Both capture the fixture, which outlives the controls made in the
  // tests.
  SignControl::Hall hall() {
    return {[this] { ++shown; }, [this] { ++panelRedrawn; }};
  }
  void reply(const char* call, int status, const std::string& body) {
    peer.peer().webReplies().set(call, {.status = status, .contentType = "application/json", .body = body});
  }
  std::vector<std::string> alerts() const {
    std::vector<std::string> texts;
    for (const auto& name : windows->windowNames()) {
      if (const auto alert = std::dynamic_pointer_cast<app::AlertView>(windows->GetWindow(name))) {
        texts.push_back(alert->alertText());
      }
    }
    return texts;
  }
  // Adds 1 for every call with that path. The path starts with a slash here, while reply() takes
  // the bare name.
  std::size_t calls(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& call : peer.webCalls()) n += call.path == path;
    return n;
  }
};

// Day 3 picks point3, so the window shows +300 and the gold goes from 1000 to 1300. The seven
// points all differ, so a day off by one would show a different reward.
TEST_F(SignControlTest, ADayThreeSignInShowsTheThirdRewardAndAddsIt) {
  reply("get_signin", 200,
        R"({"ret":0,"day":3,"point1":1,"point2":2,"point3":300,"point4":4,"point5":5,"point6":6,"point7":7})");
  reply("signin", 200, R"({"ret":0})");
  SignControl sign(scope, *windows, hall());
  ASSERT_TRUE(pumpUntil(loop, [this] { return shown > 0; }));
  ASSERT_TRUE(ConfigData::instance()->signGetSess);
  EXPECT_EQ(ConfigData::instance()->signConfig->signDays, 3);
  EXPECT_FALSE(ConfigData::instance()->signConfig->isTodayCatched);
  sign.doSign();
  // The busy window opens within doSign itself, before the loop has run again.
  EXPECT_NE(windows->GetWindow(BusyView::BUSY_NAME), nullptr);
  ASSERT_TRUE(pumpUntil(loop, [this] { return windows->GetWindow(SigninView::NAME) != nullptr; }));
  EXPECT_EQ(windows->GetWindow(BusyView::BUSY_NAME), nullptr);
  const auto window = std::dynamic_pointer_cast<SigninView>(windows->GetWindow(SigninView::NAME));
  EXPECT_EQ(window->goldText()->plainText(), "+300金币");
  EXPECT_DOUBLE_EQ(ConfigData::instance()->_myUserInfo->_gold, 1300);
  // The panel is redrawn for the reward only; the state that arrived first went to the other
  // callback.
  EXPECT_EQ(panelRedrawn, 1);
  EXPECT_TRUE(ConfigData::instance()->signConfig->isTodayCatched);
}

// Day 0 is raised to the first day and gives +100, day 9 is lowered to the seventh and gives
// +1000. No points are set, so these are the amounts a fresh SignInfo starts with.
TEST_F(SignControlTest, TheRewardDayIsHeldToTheSevenDays) {
  for (const int day : {0, 9}) {
    SCOPED_TRACE(day);
    // Closes the first round's window, so that the lookup below cannot find it again.
    windows->ClearAllWindow();
    auto sign = std::make_shared<SignInfo>();
    sign->signDays = day;
    ConfigData::instance()->signConfig = sign;
    windows->showSignView(0);
    const auto window = std::dynamic_pointer_cast<SigninView>(windows->GetWindow(SigninView::NAME));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->goldText()->plainText(), day == 0 ? "+100金币" : "+1000金币");
  }
}

TEST_F(SignControlTest, SignedTodayAlertsAndSendsNothing) {
  reply("get_signin", 200, R"({"ret":3,"day":2})");
  SignControl sign(scope, *windows, hall());
  ASSERT_TRUE(pumpUntil(loop, [this] { return shown > 0; }));
  sign.doSign();
  // Checked before the loop runs again, so the alert comes from the state already held and not
  // from the server.
  EXPECT_EQ(alerts(), std::vector<std::string>{SignControl::SIGNED_TEXT});
  // Gives a request sent by mistake the chance to arrive before the calls are counted as zero.
  loop.settle();
  EXPECT_EQ(calls("/signin"), 0u);
}

// The bodies are an unknown result, text that is no JSON, and a result given as the string "0",
// which must not pass for the number 0.
TEST_F(SignControlTest, NoUsableStateChangesNothing) {
  for (const std::string& body :
       {std::string(R"({"ret":5})"), std::string("not json"), std::string(R"({"ret":"0"})")}) {
    SCOPED_TRACE(body);
    reply("get_signin", 200, body);
    // The peer keeps the calls of earlier rounds, so only a growing count shows that this round's
    // request has arrived.
    const std::size_t before = calls("/get_signin");
    SignControl sign(scope, *windows, hall());
    ASSERT_TRUE(pumpUntil(loop, [&] { return calls("/get_signin") > before; }));
    // The request reaching the peer does not mean that its answer was handled; settling lets that
    // happen before the checks.
    loop.settle();
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(ConfigData::instance()->signGetSess);
  }
}

// doSign is called right after construction, before any state has come in, so a sign-in does not
// depend on knowing it. A refusal and a server fault have different texts, and neither may touch
// the gold.
TEST_F(SignControlTest, ARefusalAndAFaultAlertAndChangeNoGold) {
  reply("signin", 200, R"({"ret":2})");
  SignControl sign(scope, *windows, hall());
  sign.doSign();
  ASSERT_TRUE(pumpUntil(loop, [this] { return !alerts().empty(); }));
  EXPECT_EQ(alerts(), std::vector<std::string>{SignControl::REFUSED_TEXT});
  // Without this the first alert would satisfy the second wait at once.
  windows->ClearAllWindow();
  reply("signin", 500, "down");
  sign.doSign();
  ASSERT_TRUE(pumpUntil(loop, [this] { return !alerts().empty(); }));
  EXPECT_EQ(alerts(), std::vector<std::string>{SignControl::FAULT_TEXT});
  EXPECT_EQ(windows->GetWindow(BusyView::BUSY_NAME), nullptr);
  EXPECT_DOUBLE_EQ(ConfigData::instance()->_myUserInfo->_gold, 1000);
}

// Covers both requests: the one made on construction and the one made by doSign. Not even a busy
// window may open, as no answer would come to close it.
TEST_F(SignControlTest, WithNobodyLoggedInNothingIsSent) {
  ConfigData::instance()->_myUserInfo.reset();
  SignControl sign(scope, *windows, hall());
  sign.doSign();
  loop.settle();
  EXPECT_TRUE(windows->windowNames().empty()) << "no busy window";
  EXPECT_EQ(calls("/get_signin") + calls("/signin"), 0u);
}

}  // namespace
}  // namespace application
