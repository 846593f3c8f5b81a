// The web service's usual replies, the feedback endpoint and the dealer's camera relay.
#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <sstream>

#include "tests/tools/peer/RawClient.h"
#include "tests/support/TestPaths.h"
#include "tests/support/peer/LocalPeer.h"
#include "tools/peer/web/SamplePictures.h"
#include "tools/peer/wire/Layout.h"
#include "tools/peer/wire/MessageCodec.h"

namespace {

using nlohmann::json;
using testsupport::RawClient;

// Marks a body as key=value pairs joined by &, which is how every POST here is written.
const char* kForm = "application/x-www-form-urlencoded";

// One peer serves all the calls, and their order matters: the sign-in replies depend on what came
// before, and the recorded calls are checked by position at the end.
TEST(PeerWeb, AnswersEveryCallOfTheClients) {
  testsupport::LocalPeer peer;
  httplib::Client web("127.0.0.1", peer.ports().web);

  auto update = web.Get("/update.xml?rdn=0.25");
  ASSERT_TRUE(update);
  EXPECT_NE(update->body.find("<update version=\"0.0.0\" forceVer=\"0.0.0\""), std::string::npos) << update->body;
  auto games = web.Get("/littleGame.json");
  ASSERT_TRUE(games);
  EXPECT_EQ(json::parse(games->body), json::parse(R"({"littleGame":{"game":[]}})"));
  auto logon = web.Post("/add_logon", "userid=80358&style=2&roomid=0", kForm);
  ASSERT_TRUE(logon);
  EXPECT_EQ(logon->status, 200);

  // Asked before signing in, so ret is 0; the same question after /signin gets 3.
  auto before = web.Post("/get_signin", "userid=80358&nickname=zhangsan", kForm);
  ASSERT_TRUE(before);
  EXPECT_EQ(
      json::parse(before->body),
      json::parse(
          R"({"ret":0,"day":3,"point1":100,"point2":200,"point3":300,"point4":400,"point5":600,"point6":800,"point7":1000})"));
  auto signin = web.Post("/signin", "userid=80358&nickname=zhangsan", kForm);
  ASSERT_TRUE(signin);
  EXPECT_EQ(json::parse(signin->body)["ret"], 0);
  auto after = web.Post("/get_signin", "userid=80358&nickname=zhangsan", kForm);
  ASSERT_TRUE(after);
  EXPECT_EQ(json::parse(after->body)["ret"], 3) << "already signed today";

  auto feedback = web.Post("/add_feedback", "userid=80358&type=2&content=abc", kForm);
  ASSERT_TRUE(feedback);
  EXPECT_EQ(json::parse(feedback->body)["ret"], 1);

  auto png = web.Get("/head/80358.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
  // A PNG file starts with the byte 0x89, so the letters stand at positions 1 to 3.
  EXPECT_EQ(png->body.substr(1, 3), "PNG");
  auto jpeg = web.Get("/head/80358.jpg");
  ASSERT_TRUE(jpeg);
  // JPEG data starts with ff d8. The casts are needed because a signed char would turn 0xff into
  // -1 and never equal 255.
  EXPECT_EQ(static_cast<unsigned char>(jpeg->body[0]), 0xff);
  EXPECT_EQ(static_cast<unsigned char>(jpeg->body[1]), 0xd8);
  auto missing = web.Get("/news_list");
  // The call itself succeeds: a 404 is still a response, so the status has to be checked
  // separately.
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);

  httplib::Client reports("127.0.0.1", peer.ports().feedback);
  // %E3%80%90 is the UTF-8 form of 【, so the title checked below proves that values are decoded.
  // The png field is sent empty on purpose.
  ASSERT_TRUE(reports.Post("/feedback/index/ajaxSubmit.html", "type=5&title=%E3%80%90&autykey=k&png=", kForm));
  std::optional<peer::WebCall> report = peer.waitForWebCall("/feedback/index/ajaxSubmit.html");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->server, "feedback");
  EXPECT_EQ(report->form.at("title"), "【");
  // at throws for a missing key, so an empty field must be recorded and not dropped.
  EXPECT_EQ(report->form.at("png"), "");

  std::vector<peer::WebCall> calls = peer.webCalls();
  // Ten calls to the web server, the 404 included, and one to the feedback server, all in one list
  // in the order they came.
  ASSERT_EQ(calls.size(), 11u);
  EXPECT_EQ(calls[0].query.at("rdn"), "0.25");
  EXPECT_EQ(calls[2].form.at("style"), "2");
}

// The scenario's body replaces the usual sign-in reply, whose ret is 0. The step names no method,
// and a POST fulfils it.
TEST(PeerWeb, AScenarioReplacesAReply) {
  testsupport::LocalPeer peer;
  peer.loadScenarioText(R"({"name": "refused", "web": {"signin": {"body": {"ret": 1}}},
                            "steps": [{"expectWeb": {"path": "/signin"}}]})");
  httplib::Client web("127.0.0.1", peer.ports().web);
  auto signin = web.Post("/signin", "userid=80358&nickname=zhangsan", kForm);
  ASSERT_TRUE(signin);
  EXPECT_EQ(json::parse(signin->body)["ret"], 1);
  EXPECT_TRUE(peer.waitForScenario().passed);
}

// Builds the 2/3 packet that tells the camera server where a user sits. The relay test relies on
// the desk to decide who gets a frame and on the chair as the seat number put into it.
peer::Packet sitCopy(int id, int desk, int chair) {
  return peer::makePacket(
      2, 3, 0,
      peer::MessageCodec::encode(*peer::findLayout(2, 3, peer::Direction::ToServer),
                                 {{"userId", id}, {"actionType", 1}, {"desk", desk}, {"_btPlayOrd", chair}}));
}

// Two clients sit at desk 3 and one at desk 5. The first sends a picture and then a camera-off
// frame; its neighbour must get both, the third client neither.
TEST(PeerCamera, RelaysFramesToTheOthersAtTheTableWithTheSendersSeat) {
  testsupport::LocalPeer::Options options;
  options.dealer = true;
  testsupport::LocalPeer peer(options);
  RawClient a(peer.ports().camera), b(peer.ports().camera), elsewhere(peer.ports().camera);
  a.send(sitCopy(80358, 3, 2));
  b.send(sitCopy(1001, 3, 0));
  elsewhere.send(sitCopy(1002, 5, 1));
  // This returns at the first seat packet, while the three connections have no order among
  // themselves. The wait below for three received packets makes sure that all are seated;
  // otherwise a frame could be relayed before its receiver has a place.
  ASSERT_TRUE(peer.waitForPacket(peer::Link::Camera, 2, 3));
  peer.peer().recorder().waitUntil([](const peer::Recorder::State& st) { return st.received.size() >= 3; },
                                   std::chrono::seconds(5));
  a.send(peer::makePacket(3, 255, 1, peer::sampleJpeg()));
  std::optional<peer::Packet> frame = b.read();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->kind(), "3/255");
  // The seat is in the high 16 bits and the sender's own remain in the low ones: chair 2 with
  // remain 1 gives 0x00020001, and the later frame with remain 0 gives 0x00020000.
  EXPECT_EQ(frame->remain, 0x00020001u) << "seat 2, open";
  EXPECT_EQ(frame->payload, peer::sampleJpeg());
  a.send(peer::makePacket(3, 255, 0, peer::Bytes{0}));
  frame = b.read();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->remain, 0x00020000u) << "camera off";
  // Checked last, when the neighbour already has both frames, so a stray copy has had time to
  // arrive. The short wait is spent in full whenever the test passes.
  EXPECT_FALSE(elsewhere.read(std::chrono::milliseconds(200))) << "another table sees nothing";
}

TEST(PeerSmallGame, RecordsTheRoomLoginAndAnswersNothing) {
  testsupport::LocalPeer peer;
  RawClient client(peer.ports().smallGame);
  // The payload is 0x139e6 = 80358 followed by 0x4e20 = 20000, the two values expected below.
  client.send(peer::makePacket(2, 1, 0, peer::parseHex("e6 39 01 00 20 4e 00 00")));
  std::optional<peer::RecordedPacket> login = peer.waitForPacket(peer::Link::SmallGame, 2, 1);
  ASSERT_TRUE(login);
  EXPECT_EQ(testsupport::LocalPeer::fields(*login), json::parse(R"({"_chrId":80358,"_serverPort":20000})"));
  // The login is recorded by now, so this waits only for an answer that must not come.
  EXPECT_FALSE(client.read(std::chrono::milliseconds(100)));
}

// Keeps the JSON file and the built-in defaults in step: a room changed in one must be changed in
// the other.
TEST(PeerDealer, TheShippedConfigurationIsTheDefault) {
  std::ifstream in(testsupport::sourceDir() + "/tools/peer/config/dealer.json");
  std::stringstream text;
  text << in.rdbuf();
  peer::DealerSettings shipped = peer::DealerSettings::fromJson(json::parse(text.str()));
  peer::DealerSettings defaults = peer::DealerSettings::defaults();
  // An assert and not an expect, because the loop indexes both lists by the same position. Rooms
  // must therefore also stand in the same order.
  ASSERT_EQ(shipped.rooms.size(), defaults.rooms.size());
  for (std::size_t i = 0; i < shipped.rooms.size(); ++i) {
    EXPECT_EQ(shipped.rooms[i].port, defaults.rooms[i].port);
    EXPECT_EQ(shipped.rooms[i].roomType, defaults.rooms[i].roomType);
    EXPECT_EQ(shipped.rooms[i].roomName, defaults.rooms[i].roomName);
  }
  // Accounts are checked against fixed values and not against the defaults. The password is
  // compared as its MD5 text, the form the settings hold.
  ASSERT_EQ(shipped.accounts.size(), 1u);
  EXPECT_EQ(shipped.accounts[0].passwordMd5, peer::md5Hex("tester1"));
  EXPECT_EQ(shipped.accounts[0].userId, 80358) << "the module's test-mode player";
  EXPECT_EQ(shipped.rooms.back().port, 10001) << "the module's test mode connects there";
}

}  // namespace
