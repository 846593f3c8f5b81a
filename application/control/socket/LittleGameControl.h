#pragma once

#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Scope.h"

namespace platform {
class Loop;
class NetService;
class TcpSocket;
}  // namespace platform

namespace app {
class RoomInfo;
}

namespace application {

class SocketManager;

// The link to a small game's server: on connect the room login 2/1 (the player's _chrId, the room's
// _serverPort) through the lobby's codec; whatever the server sends is read and dropped. A close or a
// failed connection is only noted (one line); it never reconnects.
class LittleGameControl {
 public:
  static constexpr platform::Millis CONNECT_TIMEOUT = 20000;

  LittleGameControl(platform::Scope& owner, platform::Loop& loop);
  ~LittleGameControl();
  LittleGameControl(const LittleGameControl&) = delete;
  LittleGameControl& operator=(const LittleGameControl&) = delete;

  // The network the links use; without one every link fails (one line).
  void setNetService(platform::NetService* net) { net_ = net; }

  // No room: nothing. Otherwise the link before is closed and a new one connects to the room's server.
  void addSocketLink(const std::shared_ptr<app::RoomInfo>& room);
  // Both close the link (the game id is not needed: there is one link).
  void delSocketLink(int gameId);
  void clearSocket();

  bool connected() const;
  // The room the link was made for, or none.
  const std::shared_ptr<app::RoomInfo>& room() const { return room_; }

 private:
  struct Link;
  void onConnected(Link& link);
  void onData(Link& link);

  platform::Loop* loop_;
  platform::Scope scope_;
  platform::NetService* net_ = nullptr;
  std::unique_ptr<Link> link_;
  std::shared_ptr<app::RoomInfo> room_;
};

}  // namespace application
