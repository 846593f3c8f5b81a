// The game and camera links against the test peer's game and camera servers: the order of the connections,
// where each request goes, what the camera server may send, and the one error of the game link.
#include "app/control/socket/SocketLink.h"
#include "app/event/Events.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <sys/socket.h>

#include <memory>
#include <string>
#include <vector>

#include "app/event/EventData.h"
#include "app/event/HasDataEvent.h"
#include "app/event/SendRequest.h"
#include "app/model/RoomInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/wire/SocketData.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "tests/platform/net/LoopbackListener.h"
#include "platform/net/NetService.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/peer/LocalPeer.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using testsupport::pumpFor;
using testsupport::pumpUntil;

const char* const NET_ERROR = "网络错误，请检查连接情况后重新登陆!";

// A port on which nothing listens: a connection there is refused.
std::uint16_t closedPort() {
  testsupport::LoopbackListener listener;
  const std::uint16_t port = listener.port();
  listener.stopListening();
  return port;
}

SendRequest request(int command, int subCommand, std::vector<SendItem> items, std::string typer = {}) {
  SendRequest r;
  r.command = command;
  r.subCommand = subCommand;
  r.sendData = std::move(items);
  r.typer = std::move(typer);
  return r;
}

SendRequest seatAction(int action) {
  return request(
      2, 3, {SendItem::longValue(80358), SendItem::longValue(action), SendItem::longValue(3), SendItem::longValue(1)});
}

class SocketLinkTest : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::NetService net{loop};
  testsupport::LocalPeer peer;
  platform::Scope scope;
  std::shared_ptr<platform::EventDispatcher> control = std::make_shared<platform::EventDispatcher>();
  std::shared_ptr<RoomInfo> room = std::make_shared<RoomInfo>();
  std::shared_ptr<SocketLink> link;
  std::vector<std::string> states;
  std::vector<std::string> reasons;
  std::vector<std::shared_ptr<SocketData>> received;

  void SetUp() override {
    room->_serverIp = "127.0.0.1";
    room->_serverPort = peer.ports().game;
    room->_cameraIp = "127.0.0.1";
    room->_cameraPort = peer.ports().camera;
    ConstData::instance()->_roomInfo = room;
    FightData::instance()->_isUserAgreeCamera = true;
    control->addEventListener(Events::CONNECT_STATES, [this](platform::Event& e) {
      const auto* state = static_cast<HasDataEvent&>(e).dataAs<ConnectStatesData>();
      states.push_back(state->type);
      reasons.push_back(state->reason);
    });
    control->addEventListener(Events::GET_DATA_FROM_SERVER, [this](platform::Event& e) {
      received.push_back(static_cast<HasDataEvent&>(e).dataAs<SocketDataEventData>()->socketData);
    });
    link = std::make_shared<SocketLink>(*control, scope, &loop, &net);
  }

  void TearDown() override {
    link->dispose();
    ConstData::instance()->dispose();
    FightData::instance()->dispose();
  }

  bool waitForState(const std::string& type) {
    return pumpUntil(loop, [&] { return !states.empty() && states.back() == type; });
  }

  void connectBoth() {
    link->Connect();
    ASSERT_TRUE(waitForState("success"));
    ASSERT_TRUE(pumpUntil(loop, [&] { return link->cameraConnected(); }));
    // The peer may take a moment to take the connections in.
    ASSERT_TRUE(peer.peer().recorder().waitUntil([](const peer::Recorder::State& st) { return st.events.size() >= 2; },
                                                 3000ms));
  }

  // The kinds ("2/1") of the packets the peer received on a link, once `count` of them are there.
  std::vector<std::string> kinds(peer::Link which, std::size_t count) {
    // Our sends go out as the loop runs.
    pumpUntil(loop, [&] { return peer.packets(which).size() >= count; });
    pumpFor(loop, 50ms);
    std::vector<std::string> out;
    for (const auto& p : peer.packets(which)) {
      out.push_back(p.packet.kind());
    }
    return out;
  }

  std::vector<peer::LinkEvent> connections() {
    return peer.peer().recorder().read([](const peer::Recorder::State& st) { return st.events; });
  }
};

TEST_F(SocketLinkTest, TheCameraConnectsFirstThenTheGame) {
  testsupport::captureDiagnostics();
  link->Connect();
  EXPECT_EQ(states, std::vector<std::string>{"start"});
  EXPECT_FALSE(link->cameraConnected()) << "nothing connects inside the call";
  ASSERT_TRUE(waitForState("success"));
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_TRUE(link->cameraConnected());
  EXPECT_TRUE(link->gameConnected());
  const auto camera = log.find("connect camera server success");
  const auto game = log.find("connect game server success");
  ASSERT_NE(camera, std::string::npos) << log;
  ASSERT_NE(game, std::string::npos) << log;
  EXPECT_LT(camera, game);
  EXPECT_EQ(states, (std::vector<std::string>{"start", "success"}));
  ASSERT_TRUE(
      peer.peer().recorder().waitUntil([](const peer::Recorder::State& st) { return st.events.size() >= 2; }, 3000ms));
}

TEST_F(SocketLinkTest, ARefusingCameraServerStillLetsTheGameConnectAndNeverReachesThePlayer) {
  room->_cameraPort = closedPort();
  testsupport::captureDiagnostics();
  link->Connect();
  ASSERT_TRUE(waitForState("success"));
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_NE(log.find("camera server address error"), std::string::npos) << log;
  EXPECT_FALSE(link->cameraConnected());
  EXPECT_EQ(states, (std::vector<std::string>{"start", "success"}));
}

TEST_F(SocketLinkTest, WithoutConsentOrCameraPortOnlyTheGameConnects) {
  for (const bool consent : {false, true}) {
    SCOPED_TRACE(consent ? "no camera port" : "no consent");
    FightData::instance()->_isUserAgreeCamera = consent;
    room->_cameraPort = consent ? 0 : peer.ports().camera;
    link->dispose();
    states.clear();
    link = std::make_shared<SocketLink>(*control, scope, &loop, &net);
    link->Connect();
    ASSERT_TRUE(waitForState("success"));
    pumpFor(loop, 50ms);
    for (const auto& event : connections()) {
      EXPECT_NE(event.link, peer::Link::Camera);
    }
  }
}

TEST_F(SocketLinkTest, RoomLoginLeaveSitAndStandAreCopiedToTheCameraButNotAReadyRequest) {
  connectBoth();
  link->sendData(request(2, 1, {SendItem::longValue(80358), SendItem::longValue(peer.ports().game)}));
  link->sendData(seatAction(1));
  link->sendData(seatAction(4));
  link->sendData(seatAction(2));
  link->sendData(request(4, 110, {SendItem::longValue(0), SendItem::longValue(3)}));
  link->sendData(request(2, 5, {SendItem::longValue(80358)}));
  EXPECT_EQ(kinds(peer::Link::Game, 6), (std::vector<std::string>{"2/1", "2/3", "2/3", "2/3", "4/110", "2/5"}));
  EXPECT_EQ(kinds(peer::Link::Camera, 4), (std::vector<std::string>{"2/1", "2/3", "2/3", "2/5"}));
  const auto camera = peer.packets(peer::Link::Camera);
  const auto game = peer.packets(peer::Link::Game);
  ASSERT_EQ(camera.size(), 4u);
  EXPECT_EQ(camera[0].packet.payload, game[0].packet.payload) << "the copy is the same packet";
  EXPECT_EQ(testsupport::LocalPeer::fields(camera[1])["actionType"], 1);
  EXPECT_EQ(testsupport::LocalPeer::fields(camera[2])["actionType"], 2);
}

TEST_F(SocketLinkTest, AWebcamFrameGoesToTheCameraOnly) {
  connectBoth();
  link->sendData(request(3, 255, {SendItem::rawBytes({0xFF, 0xD8, 0x01}, 1)}, "camera"));
  link->sendData(request(2, 5, {SendItem::longValue(80358)}));
  const auto camera = kinds(peer::Link::Camera, 2);
  EXPECT_EQ(camera, (std::vector<std::string>{"3/255", "2/5"}));
  EXPECT_EQ(peer.packets(peer::Link::Camera)[0].packet.remain, 1u);
  EXPECT_EQ(kinds(peer::Link::Game, 1), std::vector<std::string>{"2/5"});
}

TEST_F(SocketLinkTest, AFrameWhileTheCameraLinkIsDownIsDroppedWithoutALineOrAnError) {
  room->_cameraPort = closedPort();
  link->Connect();
  ASSERT_TRUE(waitForState("success"));
  testsupport::captureDiagnostics();
  link->sendData(request(3, 255, {SendItem::rawBytes({0xFF, 0xD8}, 1)}, "camera"));
  // The room login is not copied either: the camera is not connected when it is sent.
  link->sendData(request(2, 1, {SendItem::longValue(80358), SendItem::longValue(peer.ports().game)}));
  const auto game = kinds(peer::Link::Game, 1);
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_EQ(game, std::vector<std::string>{"2/1"});
  EXPECT_EQ(log.find("255"), std::string::npos) << log;
  EXPECT_EQ(log.find("连接已经断开"), std::string::npos) << log;
  EXPECT_EQ(states, (std::vector<std::string>{"start", "success"}));
}

TEST_F(SocketLinkTest, ARequestWhileTheGameLinkIsDownIsDroppedWithALineButItsCopyGoes) {
  room->_serverPort = closedPort();
  link->Connect();
  ASSERT_TRUE(waitForState("error"));
  ASSERT_TRUE(link->cameraConnected());
  testsupport::captureDiagnostics();
  link->sendData(seatAction(1));
  const auto camera = kinds(peer::Link::Camera, 1);
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_EQ(camera, std::vector<std::string>{"2/3"});
  EXPECT_NE(log.find("连接已经断开!"), std::string::npos) << log;
}

TEST_F(SocketLinkTest, OnlyWebcamFramesFromTheCameraServerGoOn) {
  connectBoth();
  testsupport::captureDiagnostics();
  peer.peer().send(peer::Link::Camera, peer::makePacket(2, 2, 0, peer::Bytes(16, 0)));
  peer.peer().send(peer::Link::Camera, peer::makePacket(3, 255, 0x20001, {0xFF, 0xD8}));
  ASSERT_TRUE(pumpUntil(loop, [&] { return !received.empty(); }));
  pumpFor(loop, 50ms);
  const std::string log = testsupport::capturedDiagnostics();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0]->MainCommand, 3);
  EXPECT_EQ(received[0]->subCommand, 255);
  EXPECT_EQ(received[0]->remain, 0x20001);
  EXPECT_NE(log.find("camera server packet dropped: main command 2, sub command 2"), std::string::npos) << log;

  // The game server's packets of any kind go on.
  peer.peer().send(peer::Link::Game, peer::makePacket(2, 4, 0, peer::Bytes(8, 0)));
  ASSERT_TRUE(pumpUntil(loop, [&] { return received.size() == 2; }));
  EXPECT_EQ(received[1]->MainCommand, 2);
}

TEST_F(SocketLinkTest, TheCameraClosingLeavesTheGameLinkAlone) {
  connectBoth();
  peer.peer().close(peer::Link::Camera);
  ASSERT_TRUE(pumpUntil(loop, [&] { return !link->cameraConnected(); }));
  pumpFor(loop, 50ms);
  EXPECT_TRUE(link->gameConnected());
  EXPECT_EQ(states, (std::vector<std::string>{"start", "success"}));
}

TEST_F(SocketLinkTest, TheGameServerClosingGivesTheOneErrorTextOnce) {
  connectBoth();
  peer.peer().close(peer::Link::Game);
  ASSERT_TRUE(waitForState("error"));
  pumpFor(loop, 100ms);
  link->sendData(seatAction(1));
  pumpFor(loop, 50ms);
  EXPECT_EQ(states, (std::vector<std::string>{"start", "success", "error"}));
  EXPECT_EQ(reasons.back(), NET_ERROR);
}

TEST_F(SocketLinkTest, ARefusedGameServerGivesTheSameText) {
  room->_cameraPort = 0;
  room->_serverPort = closedPort();
  link->Connect();
  ASSERT_TRUE(waitForState("error"));
  pumpFor(loop, 50ms);
  EXPECT_EQ(states, (std::vector<std::string>{"start", "error"}));
  EXPECT_EQ(reasons.back(), NET_ERROR);
}

TEST_F(SocketLinkTest, OurOwnCloseRaisesNothing) {
  connectBoth();
  link->dispose();
  pumpFor(loop, 100ms);
  EXPECT_EQ(states, (std::vector<std::string>{"start", "success"}));
  peer.peer().recorder().waitUntil(
      [](const peer::Recorder::State& st) {
        int closed = 0;
        for (const auto& e : st.events) {
          closed += e.kind == peer::LinkEvent::Kind::Closed ? 1 : 0;
        }
        return closed == 2;
      },
      3000ms);
  int closed = 0;
  for (const auto& e : connections()) {
    closed += e.kind == peer::LinkEvent::Kind::Closed ? 1 : 0;
  }
  EXPECT_EQ(closed, 2) << "both sockets closed";
}

// A listener whose accept queue is full never answers a connection attempt.
class SilentServer {
 public:
  SilentServer() : listener_(0) {
    filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(listener_.port());
    ::connect(filler_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  }
  ~SilentServer() { ::close(filler_); }
  std::uint16_t port() const { return listener_.port(); }

 private:
  testsupport::LoopbackListener listener_;
  int filler_ = -1;
};

TEST_F(SocketLinkTest, ASilentCameraServerDelaysTheGameByTenSecondsASilentGameServerFailsAfterTwenty) {
  SilentServer camera;
  SilentServer game;
  room->_cameraPort = camera.port();
  room->_serverPort = game.port();
  link->Connect();
  pumpFor(loop, 100ms);
  loop.advance(SocketLink::CAMERA_CONNECT_TIMEOUT - 1);
  EXPECT_EQ(states, std::vector<std::string>{"start"});
  loop.advance(1);  // the camera attempt ends: the game's starts
  loop.advance(SocketLink::GAME_CONNECT_TIMEOUT - 1);
  EXPECT_EQ(states, std::vector<std::string>{"start"});
  loop.advance(1);
  EXPECT_EQ(states, (std::vector<std::string>{"start", "error"}));
  EXPECT_EQ(reasons.back(), NET_ERROR);
}

}  // namespace
}  // namespace app
