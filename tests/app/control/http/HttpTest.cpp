// The module's web client against the test peer's web service.
#include "app/control/http/Http.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <optional>
#include <string>

#include "app/GameKovSettings.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"
#include "platform/net/WebNotices.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/peer/LocalPeer.h"
#include "tests/app/control/http/WebPeerFixture.h"

namespace app {
namespace {

using testsupport::pumpUntil;
using testsupport::WebPeerFixture;

// A call is checked at two ends, the request as the peer recorded it and the reply or fault as the
// handler got it. These happen at different moments, so each needs its own wait.
class HttpTest : public WebPeerFixture {
 protected:
  peer::WebCall waitForCall(const std::string& path) {
    const std::optional<peer::WebCall> call = web.waitForCall(path);
    EXPECT_TRUE(call) << "no call of " << path;
    // The EXPECT lets the test run on, so a missing call is replaced by an empty one instead of
    // reading an empty optional.
    return call.value_or(peer::WebCall{});
  }
};

TEST_F(HttpTest, WithoutParametersACallIsAGetWithNothingAttached) {
  std::optional<std::string> reply;
  http.sendEvent("littleGame.json", [&](const std::string& text) { reply = text; });
  const peer::WebCall call = waitForCall("/littleGame.json");
  EXPECT_EQ(call.method, "GET");
  EXPECT_TRUE(call.query.empty());
  EXPECT_TRUE(call.body.empty());
  // The peer records a request before its answer has travelled back, so the reply needs a second
  // wait.
  ASSERT_TRUE(pumpUntil(loop, [&] { return reply.has_value(); }));
  EXPECT_NE(reply->find("littleGame"), std::string::npos) << *reply;
}

TEST_F(HttpTest, AnEmptyParameterRecordPostsAFormWithoutFields) {
  // An empty record still counts as parameters: the method follows from whether a record is
  // passed, not from whether it has fields. The two empty braces leave out the reply and fault
  // handlers.
  http.sendEvent("add_logon", {}, {}, platform::FormFields{});
  const peer::WebCall call = waitForCall("/add_logon");
  EXPECT_EQ(call.method, "POST");
  EXPECT_TRUE(call.body.empty());
  EXPECT_TRUE(call.form.empty());
}

TEST_F(HttpTest, TheVisitLogPostsItsThreeFieldsAndWritesTheReply) {
  testsupport::captureDiagnostics();
  http.sendLoginLog(80358, 0, 7);
  const peer::WebCall call = waitForCall("/add_logon");
  // The visit log runs through the net service's notices and not through the client's own calls.
  // Its reply is logged at the end, so the log is read once no notice is open.
  ASSERT_TRUE(pumpUntil(loop, [&] { return net.notices().outstanding() == 0; }));
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_EQ(call.method, "POST");
  EXPECT_EQ(call.form, (std::map<std::string, std::string>{{"userid", "80358"}, {"style", "0"}, {"roomid", "7"}}));
  EXPECT_NE(log.find("ok"), std::string::npos) << "the reply's text is written: " << log;
}

TEST_F(HttpTest, TheVisitLogDefaultsToStyleTwoWithoutRoom) {
  // With the last two arguments left out, style goes out as 2 and roomid as 0, and both fields are
  // still posted.
  http.sendLoginLog(80358);
  const peer::WebCall call = waitForCall("/add_logon");
  EXPECT_EQ(call.form, (std::map<std::string, std::string>{{"userid", "80358"}, {"style", "2"}, {"roomid", "0"}}));
}

TEST_F(HttpTest, AFailedCallWritesGetFaultAndReachesItsFaultHandlerOnly) {
  std::optional<platform::HttpFailure> failure;
  bool replied = false;
  testsupport::captureDiagnostics();
  http.sendEvent(
      "news_list", [&](const std::string&) { replied = true; }, [&](const platform::HttpFailure& f) { failure = f; });
  ASSERT_TRUE(pumpUntil(loop, [&] { return failure.has_value(); }));
  const std::string log = testsupport::capturedDiagnostics();
  // Kind::Status means that the peer did answer, with a status that counts as a failure. An answer
  // of that sort must not reach the reply handler.
  EXPECT_EQ(failure->kind, platform::HttpFailure::Kind::Status);
  EXPECT_FALSE(replied);
  EXPECT_NE(log.find("getFault: news_list"), std::string::npos) << log;
}

TEST_F(HttpTest, InitWithAnEmptyTextKeepsTheBaseAddressAndANewOneTakesOver) {
  // Calling init with no text leaves the address bound by the fixture in place.
  http.init();
  EXPECT_EQ(http.baseUrl, peer.webBaseUrl());
  http.init("http://127.0.0.1:1");
  EXPECT_EQ(http.baseUrl, "http://127.0.0.1:1");
  http.init(peer.webBaseUrl());
  // Comparing baseUrl shows what is stored. This call reaching the peer shows that requests really
  // use the address set last.
  http.sendEvent("add_logon", {}, {}, platform::FormFields{});
  waitForCall("/add_logon");
}

TEST_F(HttpTest, AnEmptyNameDoesNothing) {
  bool called = false;
  http.sendEvent(
      "", [&](const std::string&) { called = true; }, [&](const platform::HttpFailure&) { called = true; });
  EXPECT_EQ(http.outstanding(), 0u);
  // Gives a handler call that was merely put off the chance to run, so the check below would
  // notice it.
  loop.settle();
  EXPECT_FALSE(called);
}

TEST_F(HttpTest, CallsRunSideBySideEachToItsOwnHandler) {
  std::string first;
  std::string second;
  http.sendEvent("update.xml?rdn=0.5", [&](const std::string& text) { first = text; });
  http.sendEvent(
      "add_logon", [&](const std::string& text) { second = text; }, {}, platform::FormFields{});
  // Both calls are open at once, so the second doesn't queue behind the first. The wait below asks
  // for both replies and assumes no order between them.
  EXPECT_EQ(http.outstanding(), 2u);
  ASSERT_TRUE(pumpUntil(loop, [&] { return !first.empty() && !second.empty(); }));
  EXPECT_NE(first.find("<update"), std::string::npos);
  EXPECT_EQ(second, "ok");
}

TEST_F(HttpTest, TheVisitLogGoesOutAfterTheModuleIsGoneAndNothingOfTheModuleWaitsForIt) {
  http.sendLoginLog(80358, 0, 7);
  std::string replied;
  http.sendEvent(
      "add_logon", [&](const std::string& text) { replied = text; }, {}, platform::FormFields{});
  // Two calls were started but one is counted, because the visit log is held by the net service
  // and not by the client.
  EXPECT_EQ(http.outstanding(), 1u);
  clientScope.dispose();
  EXPECT_EQ(clientScope.liveCount(), 0u) << "the host may unload the module at once";
  EXPECT_EQ(http.outstanding(), 0u) << "a call with the module's own handlers goes with the module";
  const peer::WebCall call = waitForCall("/add_logon");
  // Both calls go to the same path, and the other one posts an empty form. Finding "style"
  // therefore shows that this is the visit log.
  EXPECT_EQ(call.form.at("style"), "0");
  // Waits for the notice to end, which gives a stray reply to the dropped call time to show up
  // before the last check.
  pumpUntil(loop, [&] { return net.notices().outstanding() == 0; });
  EXPECT_TRUE(replied.empty());
}

TEST_F(HttpTest, AFailedVisitLogWritesGetFault) {
  // The address must change before the log is sent. Nothing answers there, and the failure has to
  // be logged in the same "getFault: name" form as a failed sendEvent.
  http.init("http://127.0.0.1:1");
  testsupport::captureDiagnostics();
  http.sendLoginLog(80358, 0, 7);
  ASSERT_TRUE(pumpUntil(loop, [&] { return net.notices().outstanding() == 0; }));
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_NE(log.find("getFault: add_logon"), std::string::npos) << log;
}

}  // namespace
}  // namespace app
