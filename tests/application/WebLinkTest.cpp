// The page bridge: with no hosting page nothing is registered or called; with one, the page's callbacks
// reach the lobby's records and events, and a password it hands over never reaches a diagnostic line.
#include "application/control/http/WebLink.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <map>

#include "app/event/HasDataEvent.h"
#include "application/VantorGameSettings.h"
#include "application/control/http/PageBridge.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/WebData.h"

namespace application {
namespace {

// A page for the test: it keeps the callbacks and the calls it received.
class FakePage : public PageBridge {
 public:
  // Reports a hosting page, the condition for callbacks to be registered and the page to be
  // called.
  bool available() const override { return true; }
  // A name registered twice would replace its first callback, so the map's size counts distinct
  // names.
  void addCallback(const std::string& name, Callback callback) override { callbacks[name] = std::move(callback); }
  void call(const std::string& name) override { calls.push_back(name); }

  std::map<std::string, Callback> callbacks;
  std::vector<std::string> calls;
};

TEST(WebLink, WithoutAHostingPageNothingHappens) {
  NoPageBridge none;
  const auto link = WebLink::create(none);
  link->requestLoginStatus();
  EXPECT_FALSE(ConfigData::instance()->_isWebLogin);
}

TEST(WebLink, APagesCallbacksReachTheLobbyAndItsPasswordIsNeverWritten) {
  FakePage page;
  const auto link = WebLink::create(page);
  // Stops here if a registration is absent, before the at() lookups below would throw.
  ASSERT_EQ(page.callbacks.size(), 3u);
  std::vector<WebPageData> heard;
  link->addEventListener(Events::GET_WEB_DATA, [&](platform::Event& event) {
    // dataAs gives null when the event carries another type, and such an event is not counted.
    if (const auto* data = static_cast<app::HasDataEvent&>(event).dataAs<WebPageData>()) {
      heard.push_back(*data);
    }
  });
  // Capturing starts before the password is handed over, so a line written while the callback runs
  // would be caught too.
  testsupport::captureDiagnostics();
  page.callbacks.at("loginToQuibo")({"player1", "pagePassword"});
  page.callbacks.at("sendDomainToLbx")({"other.example"});
  page.callbacks.at("rightClick")({});
  link->onLoginReward("0|12|300");
  // Text without the expected parts raises no event: only the right click and the well-formed
  // reward are heard, which makes two. The good text "0|12|300" is split at the bars into three
  // strings.
  link->onLoginReward("broken");
  link->requestLoginStatus();
  const std::string log = testsupport::capturedDiagnostics();

  const auto config = ConfigData::instance();
  EXPECT_EQ(config->_loginNikeName, "player1");
  EXPECT_EQ(config->_loginPassword, "pagePassword");
  EXPECT_TRUE(config->_isWebLogin);
  EXPECT_EQ(WebData::instance()->_curDomain, "other.example");
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].typer, "rightClick");
  EXPECT_EQ(heard[1].typer, "responseLoginReward");
  EXPECT_EQ(heard[1].responseArr, (std::vector<std::string>{"0", "12", "300"}));
  EXPECT_EQ(page.calls, (std::vector<std::string>{"requestLoginStatus"}));
  EXPECT_EQ(log.find("pagePassword"), std::string::npos) << log;

  // These records live in singletons that outlast the test, and the test without a page expects
  // _isWebLogin to be false.
  config->_isWebLogin = false;
  config->_loginPassword.clear();
  config->_loginNikeName.clear();
  WebData::instance()->_curDomain = VantorGameSettings::current().portalHost1;
}

}  // namespace
}  // namespace application
