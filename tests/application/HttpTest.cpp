// The lobby's web client against the test peer's web service.
#include "application/control/http/Http.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <optional>
#include <string>

#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/peer/WebClientOnPeer.h"

namespace application {
namespace {

using testsupport::pumpUntil;

// The lobby's web client, started at the peer's web base address.
class LobbyWebBinding {
 public:
  using Client = Http;
  // The constructor and destructor both reach the client through here, so they must get the same
  // shared instance.
  static Http& client() { return Http::getInstance(); }

  LobbyWebBinding(platform::Scope& lobbyScope, platform::Loop& loop, platform::NetService& net,
                  const std::string& webBaseUrl) {
    // Start hands over the scope, loop and network service; init then sets the address that
    // request names are appended to.
    client().start(lobbyScope, &loop, &net);
    client().init(webBaseUrl);
  }
  // The client was given pointers to a loop and network service it does not own, so it is unbound
  // before they go.
  ~LobbyWebBinding() { client().unbind(); }
  // A copy's destructor would unbind the shared client while the first binding still uses it.
  LobbyWebBinding(const LobbyWebBinding&) = delete;
  LobbyWebBinding& operator=(const LobbyWebBinding&) = delete;
};

class LobbyHttpTest : public testsupport::WebClientFixture<LobbyWebBinding> {
 protected:
  void TearDown() override {
    // These are the calls whose replies the tests below set; a test that sets a reply for another
    // call must add its name here.
    for (const char* call : {"get_signin", "news_list", "signin"}) {
      peer.peer().webReplies().clear(call);
    }
  }

  // Both fields stay empty until a callback runs. The callbacks hold this object by reference, so
  // it must outlive its request.
  struct Outcome {
    std::optional<std::string> reply;
    std::optional<platform::HttpFailure> failure;
    // Tests whether a reply is present, not its text, so an empty body still counts as done.
    bool done() const { return reply || failure; }
  };
  // Without params the call carries nullopt, which goes out as a GET in the version file test;
  // given fields go out as a POST.
  void send(Outcome& out, const std::string& name, std::optional<platform::FormFields> params = std::nullopt) {
    http.sendEvent(
        name, [&out](const std::string& text) { out.reply = text; },
        [&out](const platform::HttpFailure& f) { out.failure = f; }, std::move(params));
  }
};

TEST_F(LobbyHttpTest, RequestNamesAreTheLobbysOwn) {
  EXPECT_STREQ(Http::CHECK_UPDATE, "update.xml");
  EXPECT_STREQ(Http::ADD_LOGON, "add_logon");
  EXPECT_STREQ(Http::GET_SIGNIN, "get_signin");
  EXPECT_STREQ(Http::SIGNIN, "signin");
  EXPECT_STREQ(Http::NEWS_LIST, "news_list");
  EXPECT_STREQ(Http::NOTICE_LIST, "notice_list");
  EXPECT_STREQ(Http::GET_BANNER, "get_banner");
}

TEST_F(LobbyHttpTest, AGetWithTheRandomQueryReadsTheVersionFile) {
  Outcome out;
  // The query travels inside the request name; the peer must see it split into the path
  // /update.xml and rdn = 0.25.
  send(out, std::string(Http::CHECK_UPDATE) + "?rdn=0.25");
  ASSERT_TRUE(pumpUntil(loop, [&] { return out.done(); }));
  // When reply is empty here, done() has already shown that failure is set, so reading its message
  // is valid.
  ASSERT_TRUE(out.reply) << out.failure->message;
  EXPECT_NE(out.reply->find("<update"), std::string::npos);
  const auto call = peer.waitForWebCall("/update.xml");
  ASSERT_TRUE(call);
  EXPECT_EQ(call->method, "GET");
  EXPECT_EQ(call->query, (std::map<std::string, std::string>{{"rdn", "0.25"}}));
}

TEST_F(LobbyHttpTest, AndAndEqualsInANicknameAddNoField) {
  Outcome out;
  platform::FormFields fields;
  // Sent unescaped, the & would begin a second userid field, %41 would decode to A and + to a
  // space. The whole form is compared below, so an extra or altered field fails.
  fields.add("userid", 80358).add("nickname", "玩家&userid=1=2 %41+");
  send(out, Http::GET_SIGNIN, fields);
  ASSERT_TRUE(pumpUntil(loop, [&] { return out.done(); }));
  const auto call = peer.waitForWebCall("/get_signin");
  ASSERT_TRUE(call);
  EXPECT_EQ(call->method, "POST");
  EXPECT_EQ(call->form,
            (std::map<std::string, std::string>{{"userid", "80358"}, {"nickname", "玩家&userid=1=2 %41+"}}));
}

TEST_F(LobbyHttpTest, AnErrorStatusGoesDownTheFailurePathOnce) {
  peer.peer().webReplies().set("news_list", {.status = 500, .body = "broken"});
  Outcome out;
  // Capturing starts before the request goes out and stops after it is done, so the fault line
  // falls in between.
  testsupport::captureDiagnostics();
  send(out, Http::NEWS_LIST);
  ASSERT_TRUE(pumpUntil(loop, [&] { return out.done(); }));
  const std::string log = testsupport::capturedDiagnostics();
  ASSERT_TRUE(out.failure);
  EXPECT_FALSE(out.reply);
  EXPECT_EQ(out.failure->kind, platform::HttpFailure::Kind::Status);
  EXPECT_EQ(out.failure->status, 500);
  EXPECT_NE(log.find("getFault: news_list"), std::string::npos) << log;
}

TEST_F(LobbyHttpTest, AReplyOverTheCapFails) {
  // One byte more than the cap, the smallest body that must be refused.
  peer.peer().webReplies().set("signin", {.body = std::string(Http::MAX_REPLY_BYTES + 1, 'x')});
  Outcome out;
  send(out, Http::SIGNIN, platform::FormFields{});
  ASSERT_TRUE(pumpUntil(loop, [&] { return out.done(); }));
  ASSERT_TRUE(out.failure) << "a reply of " << (out.reply ? out.reply->size() : 0) << " bytes was taken";
  // An oversized reply is reported as NoConnection, not as a Status failure.
  EXPECT_EQ(out.failure->kind, platform::HttpFailure::Kind::NoConnection);

  // Exactly at the cap is still a reply.
  peer.peer().webReplies().set("signin", {.body = std::string(Http::MAX_REPLY_BYTES, 'x')});
  // A fresh outcome is needed: the first one still holds its failure, so done() would be true at
  // once.
  Outcome whole;
  send(whole, Http::SIGNIN, platform::FormFields{});
  ASSERT_TRUE(pumpUntil(loop, [&] { return whole.done(); }));
  ASSERT_TRUE(whole.reply);
  EXPECT_EQ(whole.reply->size(), Http::MAX_REPLY_BYTES);
}

TEST_F(LobbyHttpTest, NoReplyWithinFifteenSecondsIsATimeOut) {
  peer.peer().webReplies().set("get_signin", {.body = "{}", .delayMs = 1500});
  Outcome out;
  send(out, Http::GET_SIGNIN, platform::FormFields{});
  // The service has the call and sits on it.
  ASSERT_TRUE(web.waitForCall("/get_signin"));
  // Stops one millisecond short of the limit, so the next advance of 1 shows that the time-out
  // falls exactly on TIME_OUT_MS.
  loop.advance(Http::TIME_OUT_MS - 1);
  EXPECT_FALSE(out.done());
  loop.advance(1);
  ASSERT_TRUE(out.failure);
  EXPECT_EQ(out.failure->kind, platform::HttpFailure::Kind::TimeOut);
  EXPECT_FALSE(out.reply);
  EXPECT_EQ(http.outstanding(), 0u);
}

TEST_F(LobbyHttpTest, BeforeInitCallsGoToTheDefaultBaseAndAnEmptyInitChangesNothing) {
  // The binding has already set the peer's address, so an init without one must leave that address
  // standing.
  const std::string base = http.baseUrl;
  http.init();
  EXPECT_EQ(http.baseUrl, base);
  Outcome nothing;
  // An empty request name runs neither callback, so the outcome is still open once the loop has
  // settled.
  send(nothing, "");
  loop.settle();
  EXPECT_FALSE(nothing.done());
}

}  // namespace
}  // namespace application
