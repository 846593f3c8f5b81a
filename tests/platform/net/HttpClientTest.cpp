#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "tests/support/PumpUntil.h"
#include "tests/platform/net/LoopbackListener.h"
#include "tests/platform/net/LoopbackWebServer.h"
#include "platform/net/NetService.h"

using namespace platform;
using namespace std::chrono_literals;
using testsupport::pumpFor;
using testsupport::pumpUntil;

namespace {

// Both handlers raise the same counter, so calls == 1 means that exactly one of them ran, and ran
// once.
struct Result {
  std::optional<std::string> reply;
  std::optional<HttpFailure> failure;
  int calls = 0;
  bool done() const { return calls > 0; }
};

class HttpClientTest : public testing::Test {
 protected:
  HttpClientTest() {
    server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hi 你好", "text/plain; charset=utf-8");
    });
    // Answers with the content type, the raw body and then the decoded fields. The server keeps
    // the decoded fields sorted by name, so they come back as nickname, ratio, userid although
    // userid was sent first.
    server.routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      std::string text = req.get_header_value("Content-Type") + "\n" + req.body;
      for (const auto& [name, value] : req.params) text += "\n" + name + "=" + value;
      res.set_content(text, "text/plain");
    });
    server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    server.routes().Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    server.wakeOnArrival(loop.inbox());
    server.start();
    // The port is known once start() has bound it, so the base address can't be set earlier.
    client.setBaseAddress(server.base());
  }

  // The handler keeps a reference to the Result, which must therefore outlive the call.
  HttpClient::ReplyHandler replyTo(Result& r) {
    return [&r](const std::string& text) {
      r.reply = text;
      ++r.calls;
    };
  }
  HttpClient::FailureHandler failTo(Result& r) {
    return [&r](const HttpFailure& f) {
      r.failure = f;
      ++r.calls;
    };
  }

  ManualClock clock;
  Loop loop{clock};
  // Declared before the service so that curl's kept-alive connections close before the server stops.
  testsupport::LoopbackWebServer server;
  NetService net{loop};
  Scope owner;
  HttpClient client{net, owner};
};

TEST_F(HttpClientTest, GetResolvesTheNameUnderTheBaseAndRepliesLater) {
  Result r;
  client.get("hello", replyTo(r), failTo(r));
  EXPECT_FALSE(r.done()) << "a reply inside the call";
  EXPECT_EQ(client.outstanding(), 1u);
  ASSERT_TRUE(pumpUntil(loop, [&] { return r.done(); }));
  EXPECT_EQ(r.reply, "hi 你好");
  EXPECT_EQ(r.calls, 1);
  EXPECT_EQ(client.outstanding(), 0u);
  EXPECT_EQ(client.resolve("hello"), server.base() + "/hello");

  Result moved;
  client.get("moved", replyTo(moved), failTo(moved));
  ASSERT_TRUE(pumpUntil(loop, [&] { return moved.done(); }));
  EXPECT_EQ(moved.reply, "hi 你好");
}

TEST_F(HttpClientTest, PostSendsUrlEncodedFieldsWithNumbersAsDecimalText) {
  Result r;
  FormFields fields;
  fields.add("userid", 77).add("nickname", "小明 & co").add("ratio", 0.25);
  client.post("echo", fields, replyTo(r), failTo(r));
  ASSERT_TRUE(pumpUntil(loop, [&] { return r.done(); }));
  ASSERT_TRUE(r.reply);
  EXPECT_EQ(*r.reply,
            "application/x-www-form-urlencoded\n"
            "userid=77&nickname=%E5%B0%8F%E6%98%8E%20%26%20co&ratio=0.25\n"
            "nickname=小明 & co\nratio=0.25\nuserid=77");

  Result empty;
  client.post("echo", FormFields(), replyTo(empty), failTo(empty));
  ASSERT_TRUE(pumpUntil(loop, [&] { return empty.done(); }));
  EXPECT_EQ(empty.reply, "application/x-www-form-urlencoded\n") << "an empty record still posts a form";
}

TEST_F(HttpClientTest, FailuresReachTheFailureHandlerOnce) {
  Result missing, noServer, badAddress;
  client.get("missing", replyTo(missing), failTo(missing));
  // closedPort() binds a port and releases it again, so a connection to it is refused.
  HttpClient elsewhere(net, owner, "http://127.0.0.1:" + std::to_string(testsupport::closedPort()));
  elsewhere.post("add_logon", FormFields().add("userid", 1), replyTo(noServer), failTo(noServer));
  HttpClient notWeb(net, owner, "file:///etc");
  notWeb.get("passwd", replyTo(badAddress), failTo(badAddress));
  EXPECT_FALSE(badAddress.done()) << "even an address refused at once fails later";
  ASSERT_TRUE(pumpUntil(loop, [&] { return missing.done() && noServer.done() && badAddress.done(); }));
  // Keeps the loop running after the failures arrived, so that a second run of a handler would
  // show up in calls.
  pumpFor(loop, 50ms);

  ASSERT_TRUE(missing.failure);
  EXPECT_EQ(missing.calls, 1);
  EXPECT_EQ(missing.failure->kind, HttpFailure::Kind::Status);
  EXPECT_EQ(missing.failure->status, 404);
  ASSERT_TRUE(noServer.failure);
  EXPECT_EQ(noServer.calls, 1);
  EXPECT_EQ(noServer.failure->kind, HttpFailure::Kind::NoConnection);
  ASSERT_TRUE(badAddress.failure);
  EXPECT_EQ(badAddress.failure->kind, HttpFailure::Kind::BadAddress);
}

TEST_F(HttpClientTest, SeveralCallsOutstandingEachReachItsOwnHandlers) {
  // The handlers hold references to the entries, and a std::map leaves those valid while later
  // entries are inserted.
  std::map<int, Result> results;
  for (int n = 0; n < 3; ++n) client.get("slow/" + std::to_string(n), replyTo(results[n]), failTo(results[n]));
  EXPECT_EQ(client.outstanding(), 3u);
  // Bit n of the mask releases slow/n: 1u << 2 is 4 and frees just the last call, so the replies
  // arrive in another order than the requests.
  server.release(1u << 2);
  ASSERT_TRUE(pumpUntil(loop, [&] { return results[2].done(); }));
  EXPECT_FALSE(results[0].done());
  EXPECT_FALSE(results[1].done());
  server.release(1u << 0 | 1u << 1);
  ASSERT_TRUE(pumpUntil(loop, [&] { return results[0].done() && results[1].done(); }));
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(results[n].reply, "slow " + std::to_string(n));
    EXPECT_EQ(results[n].calls, 1);
  }
}

TEST_F(HttpClientTest, TimesOutOnTheLoopClockAndDropsTheLateReply) {
  Result r;
  client.setTimeout(10000);
  client.get("slow/0", replyTo(r), failTo(r));
  // The request has to be at the server before the clock moves; otherwise there would be no late
  // reply to drop.
  ASSERT_TRUE(pumpUntil(loop, [&] { return server.slowArrived() == 1; }));
  // One millisecond short of the 10000 limit nothing may happen; the next one reaches it, and the
  // failure is there as soon as advance() returns, without pumping.
  loop.advance(9999);
  EXPECT_FALSE(r.done());
  loop.advance(1);
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.failure->kind, HttpFailure::Kind::TimeOut);
  server.release(1);
  // The server counts an answer just before it sends it, so the pump that follows gives the late
  // reply time to reach the client.
  ASSERT_TRUE(server.waitForSlowAnswers(1));
  pumpFor(loop, 50ms);
  EXPECT_EQ(r.calls, 1);
  EXPECT_FALSE(r.reply);
}

TEST_F(HttpClientTest, NoHandlerRunsOnceTheOwnerIsDisposed) {
  Result slow, quick;
  client.get("slow/0", replyTo(slow), failTo(slow));
  ASSERT_TRUE(pumpUntil(loop, [&] { return server.slowArrived() == 1; }));  // the server holds it now
  client.get("hello", replyTo(quick), failTo(quick));
  // Two calls are outstanding, yet the owner counts one live entry: it does not grow with the
  // number of calls.
  EXPECT_EQ(owner.liveCount(), 1u);
  owner.dispose();
  EXPECT_EQ(client.outstanding(), 0u);
  EXPECT_EQ(owner.liveCount(), 0u);
  server.release(1);
  ASSERT_TRUE(server.waitForSlowAnswers(1));
  pumpFor(loop, 50ms);
  EXPECT_FALSE(slow.done());
  EXPECT_FALSE(quick.done());
  client.get("hello", replyTo(quick), failTo(quick));
  pumpFor(loop, 50ms);
  // Moves past the time-out as well, because a timer left behind would report its failure here.
  loop.advance(HttpClient::kDefaultTimeout);
  EXPECT_FALSE(quick.done()) << "a call on a disposed owner does nothing";
}

TEST_F(HttpClientTest, DestroyingTheClientWithCallsOutstandingDropsThem) {
  Result r;
  {
    HttpClient shortLived(net, owner, server.base());
    shortLived.get("slow/0", replyTo(r), failTo(r));
    // By now the first call is held by the server while the second is just being started, so the
    // client is destroyed with calls at two different stages. Both write to the same Result, so
    // one check covers them.
    ASSERT_TRUE(pumpUntil(loop, [&] { return server.slowArrived() == 1; }));
    shortLived.get("hello", replyTo(r), failTo(r));
  }
  EXPECT_EQ(owner.liveCount(), 0u);
  server.release(1);
  ASSERT_TRUE(server.waitForSlowAnswers(1));
  pumpFor(loop, 50ms);
  loop.advance(HttpClient::kDefaultTimeout);
  EXPECT_FALSE(r.done());
}

TEST_F(HttpClientTest, AWholeAddressIgnoresTheBase) {
  Result r;
  // Names under .invalid never resolve, so a reply can come only if the base was left out.
  HttpClient other(net, owner, "http://web.invalid");
  other.get(server.base() + "/hello", replyTo(r), failTo(r));
  ASSERT_TRUE(pumpUntil(loop, [&] { return r.done(); }));
  EXPECT_EQ(r.reply, "hi 你好");
}

}  // namespace
