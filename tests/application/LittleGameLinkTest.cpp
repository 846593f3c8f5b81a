// The small-game server link against the test peer's small-game server: the room login 2/1 on connect, what
// the server sends read and dropped, closing, a second link in place of the first, and links that cannot be.
#include "application/control/socket/LittleGameControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/model/RoomInfo.h"
#include "application/model/UserInfo.h"
#include "application/model/single/ConfigData.h"
#include "platform/core/Log.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/peer/LocalPeer.h"

namespace application {
namespace {

using namespace std::chrono_literals;
using testsupport::pumpUntil;

// Checks each link from two sides: the control's own state and what the peer recorded. Connecting
// and receiving happen only while the loop is pumped, so the tests wait through the helpers below
// instead of asserting straight after a call.
class LittleGameLinkTest : public ::testing::Test {
 protected:
  testsupport::LocalPeer peer;
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::NetService net{loop};
  platform::Scope scope;
  // Declared after the network, loop and scope it works with, so it is built once they exist and
  // would be destroyed before them.
  std::unique_ptr<LittleGameControl> control = std::make_unique<LittleGameControl>(scope, loop);

  void SetUp() override {
    control->setNetService(&net);
    auto user = std::make_shared<UserInfo>();
    user->_chrId = 80358;
    ConfigData::instance()->_myUserInfo = user;
  }
  void TearDown() override {
    // The sink captures this fixture and the clock pointer leads to one of its members, so both
    // are taken back before the fixture is destroyed.
    platform::setDiagSink({});
    platform::setDiagClock(nullptr);
    control.reset();
    scope.dispose();
    // ConfigData is shared by the whole process; a player left here would count as logged in for
    // later tests.
    ConfigData::instance()->_myUserInfo.reset();
  }

  // The port is the caller's choice, so a test can ask for one that is out of range or has no
  // listener.
  std::shared_ptr<app::RoomInfo> room(int port) const {
    auto r = std::make_shared<app::RoomInfo>();
    r->_roomId = 201;
    r->_gameId = 201;
    r->_serverIp = testsupport::LocalPeer::host();
    r->_serverPort = port;
    return r;
  }
  std::shared_ptr<app::RoomInfo> smallGameRoom() const { return room(peer.ports().smallGame); }

  std::vector<peer::RecordedPacket> logins() const {
    std::vector<peer::RecordedPacket> out;
    for (const auto& p : peer.packets(peer::Link::SmallGame)) {
      // A test also has the server send a 2/1, so the direction is checked to count only the
      // client's logins.
      if (p.fromClient && p.packet.main == 2 && p.packet.sub == 1) out.push_back(p);
    }
    return out;
  }
  std::size_t events(peer::LinkEvent::Kind kind) {
    return peer.peer().recorder().read([&](const peer::Recorder::State& st) {
      std::size_t n = 0;
      // Adds 1 for an event that matches both link and kind, and 0 otherwise.
      for (const auto& e : st.events) n += e.link == peer::Link::SmallGame && e.kind == kind;
      return n;
    });
  }
  // The lobby's diagnostic lines from now on, each kept (none left out by the per-place limit).
  void keepLines() {
    platform::setDiagClock(&linesClock);
    platform::setDiagSink([this](std::string_view line) {
      // The same mutex guards the search in noted(), so a line may arrive from another thread.
      const std::lock_guard<std::mutex> lock(linesMutex);
      lines.emplace_back(line);
    });
  }
  // Searches every line kept since keepLines() and pumps the loop between looks; false means the
  // text did not turn up before pumpUntil gave up.
  bool noted(const std::string& text) {
    return pumpUntil(loop, [&] {
      const std::lock_guard<std::mutex> lock(linesMutex);
      for (const auto& line : lines) {
        if (line.find(text) != std::string::npos) return true;
      }
      return false;
    });
  }
  platform::ManualClock linesClock;
  std::mutex linesMutex;
  std::vector<std::string> lines;

  bool waitForLogins(std::size_t count) {
    // At least this many is enough to stop waiting, so a test that needs an exact number compares
    // logins().size() afterwards.
    return pumpUntil(loop, [&] { return logins().size() >= count; });
  }
  bool waitForEvents(peer::LinkEvent::Kind kind, std::size_t count) {
    return pumpUntil(loop, [&] { return events(kind) >= count; });
  }
};

TEST_F(LittleGameLinkTest, OnConnectTheRoomLoginGoesOutWithThePlayersIdAndTheRoomsPort) {
  control->addSocketLink(smallGameRoom());
  EXPECT_FALSE(control->connected()) << "nothing connects inside the call";
  EXPECT_EQ(control->room()->_roomId, 201);
  ASSERT_TRUE(waitForLogins(1));
  const peer::RecordedPacket login = logins().front();
  EXPECT_EQ(login.packet.total, 24u);
  EXPECT_EQ(login.packet.remain, 0u);
  EXPECT_EQ(login.indexInConnection, 0) << "the room login is the first message";
  const nlohmann::json fields = testsupport::LocalPeer::fields(login);
  EXPECT_EQ(fields["_chrId"], 80358);
  EXPECT_EQ(fields["_serverPort"], peer.ports().smallGame);
  EXPECT_TRUE(control->connected());
}

TEST_F(LittleGameLinkTest, WhatTheServerSendsIsDroppedAndAStreamThatCannotBeReadEndsTheLink) {
  control->addSocketLink(smallGameRoom());
  ASSERT_TRUE(waitForLogins(1));
  // The port 1 differs from the room's real port, and the link must stay up regardless of this
  // message.
  peer.send(peer::Link::SmallGame, 2, 1, 0, {{"_chrId", 80358}, {"_serverPort", 1}});
  auto& server = peer.peer().server(peer::Link::SmallGame);
  // A bare header, and a header that announces more than the lobby's codec takes.
  server.sendBytes(server.latestConnection(), peer::makePacket(2, 9, 0, {}).encode());
  // Being dropped leaves no event to wait for, so the loop runs for a fixed time before the link
  // is checked.
  testsupport::pumpFor(loop, 100ms);
  EXPECT_TRUE(control->connected());
  // Starts as a valid bare header; only the length is then changed. The 0x10 adds 16 × 65536 =
  // 1048576 bytes to it.
  peer::Bytes huge = peer::makePacket(2, 9, 0, {}).encode();
  huge[14] = 0x10;  // total length 1 MiB and more
  // Must come before the bytes are sent, or the line about the unreadable stream could be missed.
  keepLines();
  server.sendBytes(server.latestConnection(), huge);
  EXPECT_TRUE(noted("cannot be read"));
  EXPECT_FALSE(control->connected());
  EXPECT_TRUE(waitForEvents(peer::LinkEvent::Kind::Closed, 1));
  EXPECT_EQ(logins().size(), 1u) << "no reconnection";
}

TEST_F(LittleGameLinkTest, ClosingEndsTheConnectionAndANewLinkReplacesTheOldOne) {
  control->addSocketLink(smallGameRoom());
  ASSERT_TRUE(waitForLogins(1));
  // The second link is for the same room and is added without removing the first, so the control
  // itself has to close the old one.
  control->addSocketLink(smallGameRoom());
  ASSERT_TRUE(waitForLogins(2));
  EXPECT_TRUE(waitForEvents(peer::LinkEvent::Kind::Closed, 1)) << "the first link is closed";
  EXPECT_EQ(peer.peer().server(peer::Link::SmallGame).openConnections().size(), 1u);

  // 201 is the value room() gives to both _roomId and _gameId.
  control->delSocketLink(201);
  EXPECT_FALSE(control->connected());
  // The count runs over the whole test: one close from the replaced link and one from this
  // removal.
  EXPECT_TRUE(waitForEvents(peer::LinkEvent::Kind::Closed, 2));
  control->clearSocket();  // nothing left to close
  EXPECT_EQ(logins().size(), 2u);
}

TEST_F(LittleGameLinkTest, TheServerClosingIsOnlyNoted) {
  control->addSocketLink(smallGameRoom());
  ASSERT_TRUE(waitForLogins(1));
  auto& server = peer.peer().server(peer::Link::SmallGame);
  keepLines();
  server.close(server.latestConnection());
  EXPECT_TRUE(noted("small game's server: "));
  EXPECT_FALSE(control->connected());
  // Still one Connected event after the loss, so the control did not dial again.
  EXPECT_EQ(events(peer::LinkEvent::Kind::Connected), 1u) << "no reconnection";
}

TEST_F(LittleGameLinkTest, NoRoomNoPortNoServerOrNobodyLoggedInSendsNothing) {
  control->addSocketLink(nullptr);
  EXPECT_EQ(control->room(), nullptr);
  // Valid TCP ports run from 1 to 65535, so 0 and 65536 are the nearest values outside on either
  // side.
  for (int port : {0, -1, 65536}) {
    control->addSocketLink(room(port));
    EXPECT_FALSE(control->connected()) << port;
  }
  // A port where nothing listens: the failure is noted, later.
  keepLines();
  // Port 1 is within range, so this attempt reaches the network and its failure shows up only as
  // the loop is pumped.
  control->addSocketLink(room(1));
  EXPECT_TRUE(noted("small game's server: "));

  // Logged out while the link connects: it closes without a login.
  control->addSocketLink(smallGameRoom());
  // The loop has not run since the link was added, so the player is gone before the connection
  // opens. This holds only if the id is read on connect, not when the link is added.
  ConfigData::instance()->_myUserInfo.reset();
  EXPECT_TRUE(waitForEvents(peer::LinkEvent::Kind::Closed, 1));
  EXPECT_FALSE(control->connected());
  EXPECT_TRUE(logins().empty());
}

TEST_F(LittleGameLinkTest, WithoutANetworkNothingConnects) {
  // A control of its own that never gets setNetService; the fixture's control has a network but is
  // given no link here.
  LittleGameControl alone(scope, loop);
  alone.addSocketLink(smallGameRoom());
  testsupport::pumpFor(loop, 50ms);
  EXPECT_FALSE(alone.connected());
  EXPECT_EQ(events(peer::LinkEvent::Kind::Connected), 0u);
}

}  // namespace
}  // namespace application
