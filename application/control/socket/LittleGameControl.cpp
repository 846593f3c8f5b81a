/*
 * Keeps at most one connection to a small game's server. addSocketLink replaces the Link, whose
 * socket outcome leads to onConnected, where the room login goes out, and whose received bytes go
 * through onData to the codec. A Link bundles what one connection owns, so resetting link_ ends it
 * as a whole. setNetService has to come before addSocketLink, since a missing network is only
 * logged there and not tried again.
 */
#include "application/control/socket/LittleGameControl.h"

#include <string>

#include "app/model/RoomInfo.h"
#include "app/model/wire/SendItem.h"
#include "application/control/LobbyLog.h"
#include "application/control/socket/Protocol.h"
#include "application/control/socket/SocketManager.h"
#include "application/model/single/ConfigData.h"
#include "platform/core/Loop.h"
#include "platform/net/TcpSocket.h"

namespace application {

// One connection: its own scope, socket and codec, so that nothing of a closed link reports later.
struct LittleGameControl::Link {
  // Members are built in the order they are declared: drop exists before manager takes a reference
  // to it, so the two must not change places.
  Link(platform::Scope& owner, platform::Loop& loop, platform::NetService& net, int port)
      : scope(owner),
        socket(net, scope),
        manager(std::make_shared<SocketManager>(&socket, *drop, scope, loop)),
        serverPort(port) {}
  // The manager goes first because it holds a plain pointer to the socket; its dispose clears that
  // pointer before the socket closes.
  ~Link() {
    manager->dispose();
    socket.close();
    scope.dispose();
  }

  platform::Scope scope;
  platform::TcpSocket socket;
  // The packets the codec raises go here, where nobody listens: a small game's server says nothing the
  // lobby reads.
  std::shared_ptr<platform::EventDispatcher> drop = std::make_shared<platform::EventDispatcher>();
  std::shared_ptr<SocketManager> manager;
  int serverPort;
};

LittleGameControl::LittleGameControl(platform::Scope& owner, platform::Loop& loop) : loop_(&loop), scope_(owner) {}

LittleGameControl::~LittleGameControl() {
  // The Link's scope is made from scope_, so the Link is torn down while scope_ still stands.
  link_.reset();
  scope_.dispose();
}

void LittleGameControl::addSocketLink(const std::shared_ptr<app::RoomInfo>& room) {
  if (!room) return;
  clearSocket();
  // Set before the port check and not cleared by clearSocket, so room() still names the last room
  // after a failed or closed link.
  room_ = room;
  const int port = room->_serverPort;
  if (net_ == nullptr || port <= 0 || port > 65535) {
    LobbyLog::line("small game's server not connected: " +
                   std::string(net_ == nullptr ? "no network" : "no port " + std::to_string(port)));
    return;
  }
  link_ = std::make_unique<Link>(scope_, *loop_, *net_, port);
  Link& link = *link_;
  // The Link stays at one heap address behind link_, so the captured reference holds for as long
  // as the socket it owns.
  link.socket.onOutcome([this, &link](platform::SocketOutcome outcome) {
    if (outcome == platform::SocketOutcome::Connected) {
      onConnected(link);
    } else {
      LobbyLog::line(std::string("small game's server: ") + platform::toString(outcome));
    }
  });
  link.socket.onData([this, &link](std::size_t) { onData(link); });
  link.socket.connect(room->_serverIp, static_cast<std::uint16_t>(port), CONNECT_TIMEOUT);
}

void LittleGameControl::onConnected(Link& link) {
  const auto& user = ConfigData::instance()->_myUserInfo;
  if (!user) {
    // Logged out while connecting: no login to send.
    LobbyLog::line("small game's server: nobody logged in, the link is closed");
    link.socket.close();
    return;
  }
  link.manager->sendDataToServer({app::SendItem::longValue(user->_chrId), app::SendItem::longValue(link.serverPort)},
                                 Protocol::IDM_ROOM, Protocol::IDA_ENTER_ROOM);
}

void LittleGameControl::onData(Link& link) {
  if (link.manager->HandleData() != SocketDataAnalyze::StreamState::open) {
    LobbyLog::line("small game's server sent what cannot be read: the link is closed");
    link.socket.close();
  }
}

void LittleGameControl::delSocketLink(int /*gameId*/) { clearSocket(); }

void LittleGameControl::clearSocket() { link_.reset(); }

bool LittleGameControl::connected() const { return link_ && link_->socket.connected(); }

}  // namespace application
