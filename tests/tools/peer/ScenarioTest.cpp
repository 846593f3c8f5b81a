// Scenarios played against a bare client: one that passes, and failures that name the difference.
#include <gtest/gtest.h>

#include <httplib.h>

#include "tests/support/peer/LocalPeer.h"
#include "tools/peer/wire/Hex.h"
#include "tools/peer/wire/Layout.h"
#include "tools/peer/wire/MessageCodec.h"
#include "tests/tools/peer/RawClient.h"

namespace {

using nlohmann::json;
using testsupport::RawClient;

// Four little-endian 32-bit header words, then the payload: main 2, sub 1, remain 0, total 0x18 =
// 24 bytes. The payload is 0x139e6 = 80358 and 0x2711 = 10001.
const char* kRoomLogin = "02 00 00 00 01 00 00 00 00 00 00 00 18 00 00 00 e6 39 01 00 11 27 00 00";

// Decodes with the layout for packets going to the client. The layout is dereferenced unchecked,
// so use this only for kinds that have one.
json decodeFromPeer(const peer::Packet& p) {
  return peer::MessageCodec::decode(
      *peer::findLayout(static_cast<int>(p.main), static_cast<int>(p.sub), peer::Direction::ToClient), p.payload);
}

TEST(PeerScenario, RoomLoginPassesWhenTheFirstPacketIsTheRoomLogin) {
  testsupport::LocalPeer peer;
  peer.loadScenario("room-login");
  RawClient client(peer.ports().game);
  client.send(peer::parseHex(kRoomLogin));

  // The other player's entry comes first with remain 0 and the own one follows with remain 1, so
  // the two reads must stay in this order.
  std::optional<peer::Packet> other = client.read();
  ASSERT_TRUE(other);
  EXPECT_EQ(other->kind(), "2/2");
  EXPECT_EQ(other->remain, 0u);
  // 16 header bytes and 144 of payload.
  EXPECT_EQ(other->total, 160u);
  EXPECT_EQ(decodeFromPeer(*other)["_nikeName"], "lisi");
  std::optional<peer::Packet> own = client.read();
  ASSERT_TRUE(own);
  EXPECT_EQ(own->remain, 1u);
  EXPECT_EQ(decodeFromPeer(*own)["_chrId"], 80358);

  peer::ScenarioResult result = peer.waitForScenario();
  EXPECT_TRUE(result.passed) << result.failure;
  std::vector<peer::RecordedPacket> got = peer.packets(peer::Link::Game);
  // Exactly one packet was recorded, and encoding it again must give back the bytes that were
  // sent, header included.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(peer::formatHex(got[0].packet.encode()), kRoomLogin);
  EXPECT_EQ(testsupport::LocalPeer::fields(got[0])["_serverPort"], 10001);
}

// Each case sends one packet that differs from kRoomLogin and compares the whole failure line, so
// a change of wording in the peer shows up here.
TEST(PeerScenario, FailsWithALineNamingTheStepAndTheDifference) {
  struct Case {
    const char* name;
    const char* sent;
    const char* failure;
  };
  // In the first case 12 27 is 0x2712 = 10002. In "short payload" a total of 0x14 = 20 leaves 4
  // bytes, room for the id but not for the port, so one packet gives three differences, joined by
  // semicolons in one line.
  const Case cases[] = {
      {"wrong port", "02 00 00 00 01 00 00 00 00 00 00 00 18 00 00 00 e6 39 01 00 12 27 00 00",
       R"(scenario "room-login" step 1 (expect game 2/1): _serverPort is 10002, expected 10001)"},
      {"another message first", "02 00 00 00 05 00 00 00 00 00 00 00 14 00 00 00 e6 39 01 00",
       R"(scenario "room-login" step 1 (expect game 2/1): got 2/5 (4 bytes) {"userId":80358} instead)"},
      {"short payload", "02 00 00 00 01 00 00 00 00 00 00 00 14 00 00 00 e6 39 01 00",
       R"(scenario "room-login" step 1 (expect game 2/1): total length is 20, expected 24; payload is 4 bytes, )"
       R"(shorter than its 8; _serverPort is missing (payload too short), expected 10001)"},
      {"not the own id", "02 00 00 00 01 00 00 00 01 00 00 00 18 00 00 00 e7 39 01 00 11 27 00 00",
       R"(scenario "room-login" step 1 (expect game 2/1): remain is 1, expected 0; _chrId is 80359, expected 80358)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A failure ends the scenario, so every case starts with a new peer.
    testsupport::LocalPeer peer;
    peer.loadScenario("room-login");
    RawClient client(peer.ports().game);
    client.send(peer::parseHex(c.sent));
    peer::ScenarioResult result = peer.waitForScenario();
    // The checks below mean something only for a scenario that has ended, hence the assert.
    ASSERT_TRUE(result.finished);
    EXPECT_FALSE(result.passed);
    // Steps are counted from 1, as in the failure line.
    EXPECT_EQ(result.failedStep, 1);
    EXPECT_EQ(result.failure, c.failure);
  }
}

TEST(PeerScenario, ASilentClientTimesOutWithAClearLine) {
  testsupport::LocalPeer peer;
  // The short timeout in the scenario text keeps the test quick, and the same number appears in
  // the expected line.
  peer.loadScenarioText(R"({"name": "quiet", "timeoutMs": 200,
                            "steps": [{"expect": {"link": "login", "main": 1, "sub": 6}}]})");
  // The client connects but sends nothing: a connection alone does not fulfil an expect step.
  RawClient client(peer.ports().login);
  peer::ScenarioResult result = peer.waitForScenario();
  EXPECT_EQ(result.failure, R"(scenario "quiet" step 1 (expect login 1/6): nothing arrived within 200 ms)");
}

// The calls are made in the reverse order of the steps and must still pass.
TEST(PeerScenario, ChecksWebCallsByPathAndFormInAnyOrder) {
  testsupport::LocalPeer peer;
  peer.loadScenarioText(R"({"name": "web", "steps": [
      {"expectWeb": {"method": "POST", "path": "/add_logon", "form": {"userid": 80358, "style": "2", "roomid": "0"}}},
      {"expectWeb": {"method": "POST", "path": "/get_signin", "form": {"userid": "80358"}}}]})");
  httplib::Client web("127.0.0.1", peer.ports().web);
  // This call belongs to the second step. Its nickname is not in the expected form, and such extra
  // fields do no harm.
  auto signin = web.Post("/get_signin", "userid=80358&nickname=zhangsan", "application/x-www-form-urlencoded");
  ASSERT_TRUE(signin);
  EXPECT_EQ(json::parse(signin->body)["ret"], 0);
  // The step gives userid as a number and the form carries text; 80358 matches either way.
  auto logon = web.Post("/add_logon", "userid=80358&style=2&roomid=0", "application/x-www-form-urlencoded");
  ASSERT_TRUE(logon);
  peer::ScenarioResult result = peer.waitForScenario();
  EXPECT_TRUE(result.passed) << result.failure;

  // The same kind of call with a wrong style. The step names only that field, so roomid=7 does not
  // appear in the failure.
  testsupport::LocalPeer other;
  other.loadScenarioText(R"({"name": "web", "timeoutMs": 300, "steps": [
      {"expectWeb": {"method": "POST", "path": "/add_logon", "form": {"style": "2"}}}]})");
  httplib::Client web2("127.0.0.1", other.ports().web);
  // The web call itself still gets an answer; the mismatch shows only in the scenario's result.
  ASSERT_TRUE(web2.Post("/add_logon", "userid=80358&style=1&roomid=7", "application/x-www-form-urlencoded"));
  result = other.waitForScenario();
  EXPECT_EQ(result.failure,
            R"(scenario "web" step 1 (expectWeb POST /add_logon): form field style is "1", expected "2")");
}

TEST(PeerScenario, VariablesReachSentFieldsAndTheExpectedOnes) {
  testsupport::LocalPeer peer;
  peer.setVariable("serverPort", 23456);
  peer.loadScenario("room-login");
  RawClient client(peer.ports().game);
  // The last four bytes, a0 5b 00 00, are 0x5ba0 = 23456, the value set above. Without the
  // variable the step would expect 10001 and fail as in the "wrong port" case.
  client.send(peer::parseHex("02 00 00 00 01 00 00 00 00 00 00 00 18 00 00 00 e6 39 01 00 a0 5b 00 00"));
  peer::ScenarioResult result = peer.waitForScenario();
  EXPECT_TRUE(result.passed) << result.failure;
}

// The same two frames are sent with skipUntilMatch on and off, so the flag alone decides the
// outcome.
TEST(PeerScenario, SkipsInterleavedFramesUntilTheExpectedOne) {
  const char* scenario = R"({"name": "frames", "timeoutMs": 2000, "steps": [
      {"expect": {"link": "camera", "main": 3, "sub": 255, "remain": 0, "payloadHex": "00", "skipUntilMatch": %s}}]})";
  for (bool skip : {true, false}) {
    SCOPED_TRACE(skip);
    testsupport::LocalPeer peer;
    char text[512];
    // The scenario is a printf format with one %s for the flag; a literal percent sign added to it
    // would have to be doubled.
    std::snprintf(text, sizeof text, scenario, skip ? "true" : "false");
    peer.loadScenarioText(text);
    RawClient camera(peer.ports().camera);
    // This frame misses on both counts, remain 1 instead of 0 and another payload. The next one
    // matches fully.
    camera.send(peer::makePacket(3, 255, 1, peer::parseHex("ff d8 ff d9")));
    camera.send(peer::makePacket(3, 255, 0, peer::parseHex("00")));
    peer::ScenarioResult result = peer.waitForScenario();
    if (skip) {
      EXPECT_TRUE(result.passed) << result.failure;
    } else {
      // Without skipping, the first frame decides, and the line names both differences although
      // the matching frame follows.
      EXPECT_EQ(result.failure, R"(scenario "frames" step 1 (expect camera 3/255): remain is 1, expected 0; )"
                                R"(payload is ff d8 ff d9, expected 00)");
    }
  }
}

}  // namespace
