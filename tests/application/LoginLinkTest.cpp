// The login link against the test peer's login server: the connection's states, the list conversation, every
// login result, registration, and hostile streams (over the cap, short, not GB2312, handlers that end the
// link or the lobby in the middle of a burst).
#include "application/control/socket/SocketLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/application/LoginClient.h"
#include "tests/application/LoginPayloads.h"
#include "tests/support/Diagnostics.h"
#include "app/event/EventData.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/model/RoomInfo.h"
#include "app/model/wire/PacketParseError.h"
#include "app/model/wire/SocketData.h"
#include "application/control/GetDataControl.h"
#include "application/control/SendDataControl.h"
#include "application/control/socket/SocketManager.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "application/view/common/PublicFunction.h"
#include "platform/codec/Md5.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Sprite.h"
#include "tests/platform/net/LoopbackListener.h"
#include "platform/net/NetService.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/peer/LocalPeer.h"

namespace application {
namespace {

using namespace std::chrono_literals;
using testsupport::Bytes;
using testsupport::pumpFor;
using testsupport::pumpUntil;

// Builds a packet as the peer would send it, and can then falsify its total. The largest 32-bit
// value stands for "keep the true total"; another value is written over header bytes 12 to 15, low
// byte first, so 65537 becomes 1, 0, 1, 0. The payload is left as it is, so the header can claim
// more or less than what follows.
Bytes wire(std::uint32_t main, std::uint32_t sub, const Bytes& payload,
           std::uint32_t total = std::numeric_limits<std::uint32_t>::max()) {
  peer::Packet p = peer::makePacket(main, sub, 0, payload);
  Bytes bytes = p.encode();
  if (total != std::numeric_limits<std::uint32_t>::max()) {
    for (int i = 0; i < 4; ++i) bytes[12 + i] = static_cast<std::uint8_t>(total >> (8 * i));
  }
  return bytes;
}

// Several packets in one block can be sent in one go, which the burst and broken-stream tests
// build on.
Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

using Client = testsupport::LoginClient;

// Gives each test a peer, a loop and an unconnected client. The peer, loop and network service sit
// in the base class, so they are built before the client and outlive it; the client's link refers
// to both the loop and the service.
class LoginLinkTest : public ::testing::Test, protected testsupport::DealerLoop {
 protected:
  std::unique_ptr<Client> client;
  // How many login connections the peer should have recorded so far in this test. The recorder's
  // events add up, so whoever opens a further connection raises this first and waits for the new
  // number.
  std::size_t connections_ = 0;

  // ConfigData is a single shared instance. The address is set before the client is made, and
  // tests that need another port change it before making a client of their own.
  void SetUp() override {
    auto config = ConfigData::instance();
    config->_loginServerIp = "127.0.0.1";
    config->_loginServerPort = peer.ports().login;
    client = std::make_unique<Client>(loop, net);
  }
  // The client goes first, while its loop and network service still exist. The configuration
  // outlives the test, so its address and login are cleared to keep them out of the next one.
  void TearDown() override {
    client.reset();
    auto config = ConfigData::instance();
    config->_loginServerIp.clear();
    config->_loginServerPort = 0;
    config->_loginNikeName.clear();
    config->_loginPassword.clear();
  }

  // Connected, and the peer has taken the connection in.
  void connect(Client& c) {
    // Waits for both ends: the client's "success" does not yet mean that the peer has recorded the
    // connection, and sendRaw() writes to the peer's latest one. A failed ASSERT here leaves just
    // this helper, so the calling test goes on.
    c.link->Connect();
    ASSERT_TRUE(c.waitForState("success"));
    ASSERT_TRUE(peerHasTakenIn(++connections_));
  }
  bool peerHasTakenIn(std::size_t count) {
    // Counts the Connected events in the whole record, not the connections open now, so one that
    // has since closed still counts. The wait gives up after three seconds and does not pump the
    // client's loop.
    return peer.peer().recorder().waitUntil(
        [&](const peer::Recorder::State& st) {
          std::size_t n = 0;
          for (const auto& e : st.events)
            n += e.link == peer::Link::Login && e.kind == peer::LinkEvent::Kind::Connected;
          return n >= count;
        },
        3000ms);
  }
  // Writes the bytes as they are to the newest login connection, past the dealer's own replies.
  // Call it after connect(), or there is no connection of this client to write to.
  void sendRaw(const Bytes& bytes) {
    auto& server = peer.peer().server(peer::Link::Login);
    server.sendBytes(server.latestConnection(), bytes);
  }
  // The received packets as "main/sub" texts in order of arrival, so that one comparison checks
  // both order and count.
  std::vector<std::string> kinds(const Client& c) const {
    std::vector<std::string> out;
    for (const auto& p : c.received)
      out.push_back(std::to_string(p->MainCommand) + "/" + std::to_string(p->subCommand));
    return out;
  }
};

TEST_F(LoginLinkTest, TheListRequestBringsGamesRoomsConfigurationsCountsAndTheEnd) {
  // Connect() raises "start" before it returns, but the connection itself is made later by the
  // loop. The helper below calls Connect() again; a link is opened once, so the second call just
  // leaves the helper to wait for "success".
  client->link->Connect();
  ASSERT_EQ(client->states.size(), 1u);
  EXPECT_EQ(client->states[0].type, "start");
  EXPECT_FALSE(client->link->connected()) << "nothing connects inside the call";
  connect(*client);
  SendDataControl::requestGameAndRoom(*client->view);
  // 1/6 closes the list, so once it is here the replies before it are too and can be read by
  // index.
  ASSERT_TRUE(client->waitFor(6));
  const auto request = peer.waitForPacket(peer::Link::Login, 1, 6);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->packet.total, 16u);
  EXPECT_EQ(request->packet.remain, 0u);
  EXPECT_EQ(request->indexInConnection, 0);

  // One game, four rooms, four desk configurations, four counts and the end make 14 packets. The
  // indexes below rest on this order: 0, 1 to 4, 5 to 8, 9 to 12 and 13.
  const std::vector<std::string> expected = {"1/4",  "1/5",  "1/5", "1/5", "1/5", "1/11", "1/11",
                                             "1/11", "1/11", "1/7", "1/7", "1/7", "1/7",  "1/6"};
  EXPECT_EQ(kinds(*client), expected);
  const GameInfoReply game = GetDataControl::gameInfo(client->received[0]->ByteArr);
  EXPECT_EQ(game.gameId, 1);
  EXPECT_EQ(game.gameName, "Tolvane");
  std::vector<std::string> names;
  std::vector<int> types;
  std::vector<int> ids;
  for (std::size_t i = 1; i <= 4; ++i) {
    const auto room = GetDataControl::roomInfo(client->received[i]->ByteArr);
    names.push_back(room->_roomName);
    types.push_back(room->_roomType);
    ids.push_back(room->_roomId);
    EXPECT_EQ(room->_gameId, 1);
    EXPECT_EQ(room->_serverIp, "127.0.0.1");
    EXPECT_GT(room->_serverPort, 0);
    EXPECT_EQ(room->_chairCount, 3);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"金币房间", "积分房间", "快速匹配", "自建房间"}));
  EXPECT_EQ(types, (std::vector<int>{0, 0, 1, 2}));
  // Configurations come in the order of the rooms, so packet 5 belongs to ids[0] and packet 8 to
  // ids[3]. The counts below follow the same rule from packet 9 on.
  for (std::size_t i = 5; i <= 8; ++i) {
    EXPECT_EQ(GetDataControl::roomExtInfo(client->received[i]->ByteArr)->iRoomID, ids[i - 5]);
  }
  for (std::size_t i = 9; i <= 12; ++i) {
    const auto count = GetDataControl::onLineCount(client->received[i]->ByteArr);
    EXPECT_EQ(count->_roomId, ids[i - 9]);
    EXPECT_EQ(count->_onLineCount, 0) << "nobody in the rooms yet";
  }
  EXPECT_EQ(client->received[13]->ByteArr.length(), 0u);
  EXPECT_EQ(client->received[13]->dataLen, 16);

  // The page domain goes out as its 32-byte field; the server does not answer it.
  SendDataControl::sendDomain(*client->view, "portal.example");
  const auto domain = peer.waitForPacket(peer::Link::Login, 1, 10);
  ASSERT_TRUE(domain);
  EXPECT_EQ(domain->packet.total, 48u);
  EXPECT_EQ(testsupport::LocalPeer::fields(*domain)["domain"], "portal.example");
}

// The order of the logins matters. The first succeeds and its client stays connected, so the same
// account from a second client gets result 3, "in use", although name and password are right.
TEST_F(LoginLinkTest, EveryLoginResultAndNoLoginItemInTheDiagnostics) {
  connect(*client);
  testsupport::captureDiagnostics();
  const LoginReply ok = client->login("tester", "tester1");
  const LoginReply wrongName = client->login("nobody", "tester1");
  const LoginReply wrongPassword = client->login("tester", "tester2");
  Client second(loop, net);
  connect(second);
  const LoginReply inUse = second.login("tester", "tester1");
  const std::string log = testsupport::capturedDiagnostics();

  EXPECT_EQ(ok.loginResult, 0);
  EXPECT_EQ(ok.userId, 80358);
  EXPECT_EQ(ok.userName, "tester");
  EXPECT_FALSE(ok.isFamale);
  EXPECT_EQ(ok.gold, 9720);
  EXPECT_EQ(ok.level, 3);
  EXPECT_EQ(ok.nelbChip, 50);
  EXPECT_EQ(wrongName.loginResult, 1);
  EXPECT_EQ(wrongPassword.loginResult, 2);
  EXPECT_EQ(inUse.loginResult, 3);

  const auto request = peer.waitForPacket(peer::Link::Login, 1, 3);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->packet.total, 228u);
  EXPECT_EQ(testsupport::LocalPeer::fields(*request)["password"], platform::md5Hex("tester1"));
  // The send is logged with its command numbers and total length, which shows that the capture was
  // running while the secrets below stayed out of it.
  EXPECT_NE(log.find("发送数据给服务器---------主命令码=1,子命令码=3,数据总长度=228"), std::string::npos) << log;
  // "tester" is also the start of both passwords, so searching for it covers them in plain form as
  // well; the digests are searched for separately.
  for (const std::string& secret :
       std::vector<std::string>{"tester", "nobody", platform::md5Hex("tester1"), platform::md5Hex("tester2")}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in " << log;
  }
}

TEST_F(LoginLinkTest, ARegistrationMakesTheAccountOnceAndItLogsIn) {
  connect(*client);
  const auto regist = [&](const std::string& name) {
    using app::SendItem;
    LobbySendRequest request;
    request.command = 1;
    request.subCommand = 2;
    // The widths add up to the total checked below: 4 + 20 + 20 + 36 + 32 + 4 + 4 = 120, and 16
    // for the header give 136.
    request.sendData = {SendItem::longValue(0),      SendItem::tchar(name, 20),
                        SendItem::tchar("", 20),     SendItem::tchar(platform::md5Hex("secret1"), 36),
                        SendItem::tchar("null", 32), SendItem::longValue(0),
                        SendItem::longValue(0)};
    // Taken before the request goes out, so that the second call skips the first one's reply.
    // Without it the repeated name would seem to succeed.
    const std::size_t from = client->received.size();
    app::raise(*client->view, Events::SEND_DATA_HTO_SERVER, request);
    const auto reply = client->waitFor(2, from);
    // The lambda returns a value, so an ASSERT, which returns nothing, cannot be used. The
    // exception fails the test instead.
    if (!reply) throw std::runtime_error("no registration reply");
    return GetDataControl::regist(reply->ByteArr).userId;
  };
  EXPECT_GT(regist("newbie"), 0);
  EXPECT_EQ(regist("newbie"), 0) << "the name is taken";
  const auto registration = peer.waitForPacket(peer::Link::Login, 1, 2);
  ASSERT_TRUE(registration);
  EXPECT_EQ(registration->packet.total, 136u);
  // Registration stored the digest of "secret1", and login() sends the digest of the same
  // password, so the two match.
  EXPECT_EQ(client->login("newbie", "secret1").loginResult, 0);
}

TEST_F(LoginLinkTest, TheThreeErrorsAndOnlyOneErrorForTheLink) {
  connect(*client);
  peer.peer().close(peer::Link::Login);
  ASSERT_TRUE(client->waitForState("error"));
  EXPECT_EQ(client->states.back().reason, "服务器连接已关闭,请稍后重试!");
  // Leaves time for a second error to show up. The three states are "start", "success" and one
  // "error".
  pumpFor(loop, 50ms);
  EXPECT_EQ(client->states.size(), 3u);

  std::uint16_t closed = 0;
  {
    // The listener is given a free port and then stops, which leaves a port number where nothing
    // answers.
    testsupport::LoopbackListener listener;
    closed = listener.port();
    listener.stopListening();
  }
  ConfigData::instance()->_loginServerPort = closed;
  Client refused(loop, net);
  refused.link->Connect();
  ASSERT_TRUE(refused.waitForState("error"));
  EXPECT_EQ(refused.states.back().reason, "未找到服务器!");
  // Connecting again after a failure does nothing: the states stay at "start" and "error". A new
  // attempt takes a new link.
  refused.link->Connect();
  pumpFor(loop, 50ms);
  EXPECT_EQ(refused.states.size(), 2u) << "the link is opened once";

  ConfigData::instance()->_loginServerPort = 0;
  Client nowhere(loop, net);
  nowhere.link->Connect();
  ASSERT_TRUE(nowhere.waitForState("error"));
  EXPECT_EQ(nowhere.states.back().reason, "未找到服务器!");
}

// The request is not kept for later either: once the link is up, the peer still receives no
// packet.
TEST_F(LoginLinkTest, ASendWhileNotConnectedIsDroppedWithoutALine) {
  testsupport::captureDiagnostics();
  SendDataControl::requestGameAndRoom(*client->view);
  EXPECT_EQ(testsupport::capturedDiagnostics(), "");
  connect(*client);
  pumpFor(loop, 50ms);
  EXPECT_TRUE(peer.packets(peer::Link::Login).empty());
}

TEST_F(LoginLinkTest, AHeaderOver64KiBClosesTheLinkWithTheClosedText) {
  connect(*client);
  testsupport::captureDiagnostics();
  // 65537 is one byte over the cap of 65536. Just 64 payload bytes follow, so the link must act on
  // the header alone, yet the count sent before it is still delivered.
  sendRaw(join({wire(1, 7, testsupport::onlineCount(7, 1, 5)), wire(1, 4, Bytes(64, 0), 65537)}));
  ASSERT_TRUE(client->waitForState("error"));
  testsupport::capturedDiagnostics();
  EXPECT_EQ(client->states.back().reason, "服务器连接已关闭,请稍后重试!");
  EXPECT_EQ(kinds(*client), std::vector<std::string>{"1/7"});
  EXPECT_FALSE(client->link->connected());
  // The peer closes nothing in this test, so its Closed event shows that the client ended the
  // connection and did more than report an error.
  EXPECT_TRUE(peer.peer().recorder().waitUntil(
      [](const peer::Recorder::State& st) {
        for (const auto& e : st.events)
          if (e.kind == peer::LinkEvent::Kind::Closed) return true;
        return false;
      },
      3000ms))
      << "the lobby closed its side";
}

TEST_F(LoginLinkTest, ShortAndBrokenPayloadsFailTheirMessageOnlyAndTheStreamStaysInStep) {
  connect(*client);
  Bytes badName = testsupport::roomRecord(7, 1);
  badName[48] = 0xFF;
  badName[49] = 0xFE;
  // Five packets in one block: a login reply that is too short, a room with a broken name, a total
  // of 5 that is smaller than the header, a registration reply that is too short, and a good
  // count. The link raises them unread; the exceptions below come from the test's own calls to the
  // readers, which is why the connection survives.
  sendRaw(join({wire(1, 3, Bytes(100, 1)), wire(1, 5, badName), wire(1, 9, {}, 5), wire(1, 2, Bytes(119, 0)),
                wire(1, 7, testsupport::onlineCount(7, 1, 9))}));
  // The good count is last in the block, so its arrival means that the other four have been
  // raised.
  ASSERT_TRUE(client->waitFor(7));
  EXPECT_EQ(kinds(*client), (std::vector<std::string>{"1/3", "1/5", "1/9", "1/2", "1/7"}));
  EXPECT_THROW(GetDataControl::login(client->received[0]->ByteArr), app::PacketParseError);
  EXPECT_NE(GetDataControl::roomInfo(client->received[1]->ByteArr)->_roomName.find("\xEF\xBF\xBD"), std::string::npos);
  EXPECT_EQ(client->received[2]->ByteArr.length(), 0u);
  EXPECT_THROW(GetDataControl::regist(client->received[3]->ByteArr), app::PacketParseError);
  EXPECT_EQ(GetDataControl::onLineCount(client->received[4]->ByteArr)->_onLineCount, 9);
  EXPECT_TRUE(client->link->connected());
}

// The three packets go out in one send, and the handler ends things during the first. The client
// stores a packet before it calls onPacket, so exactly one must be left in the list.
TEST_F(LoginLinkTest, AHandlerThatEndsTheLinkOrTheLobbyInABurstSeesNoFurtherPacket) {
  struct Case {
    const char* name;
    std::function<void(Client&, platform::Loop&)> end;
  };
  const Case cases[] = {
      {"closes the socket", [](Client& c, platform::Loop&) { c.link->loginSocket()->close(); }},
      {"disposes the link", [](Client& c, platform::Loop&) { c.link->dispose(); }},
      {"quits the lobby", [](Client&, platform::Loop& l) { l.quit(); }},
  };
  const Bytes burst = join(
      {wire(1, 7, testsupport::onlineCount(7, 1, 1)), wire(1, 7, testsupport::onlineCount(7, 1, 2)), wire(1, 6, {})});
  for (const Case& c : cases) {
    // Each case gets its own clock, loop and network service, because one of them quits its loop
    // and that must not reach the next case or the fixture. The client is declared after them and
    // so is destroyed before them.
    platform::ManualClock ownClock;
    platform::Loop ownLoop{ownClock};
    platform::NetService ownNet{ownLoop};
    Client burstClient(ownLoop, ownNet);
    burstClient.link->Connect();
    ASSERT_TRUE(burstClient.waitForState("success")) << c.name;
    ASSERT_TRUE(peerHasTakenIn(++connections_)) << c.name;
    // Set once the connection is up and before the burst is sent, so the first packet already
    // meets it.
    burstClient.onPacket = [&](app::SocketData&) { c.end(burstClient, ownLoop); };
    sendRaw(burst);
    ASSERT_TRUE(pumpUntil(ownLoop, [&] { return !burstClient.received.empty(); })) << c.name;
    // Keeps pumping after the first packet, so that a second or third one still on its way would
    // be counted.
    pumpFor(ownLoop, 100ms);
    EXPECT_EQ(burstClient.received.size(), 1u) << c.name;
    // The client's destructor disposes the link again, and the second case has already done so in
    // its handler, so dispose() has to bear being called more than once.
    burstClient.link->dispose();
  }
}

}  // namespace
}  // namespace application
