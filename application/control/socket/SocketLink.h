#pragma once

#include <memory>
#include <string>

#include "platform/core/Scope.h"
#include "platform/net/TcpSocket.h"

namespace platform {
class EventDispatcher;
class Loop;
class NetService;
}  // namespace platform

namespace application {

class SocketManager;

// The lobby's one link to the login server: the socket, its SocketManager, and the link's state raised as
// CONNECT_STATES on the controller hub. Opened once; never reconnects.
class SocketLink : public std::enable_shared_from_this<SocketLink> {
 public:
  static constexpr const char* CLOSED_TEXT = "服务器连接已关闭,请稍后重试!";
  static constexpr const char* NOT_FOUND_TEXT = "未找到服务器!";
  static constexpr const char* NO_RIGHT_TEXT = "服务器未权限!";
  // A connection attempt that gets no answer in this time has failed (as a server that is not found).
  static constexpr platform::Millis CONNECT_TIMEOUT = 20000;

  // The socket belongs to the link's scope, a child of `owner`; events are raised on `control`. Without a
  // network service (`net` null) every attempt fails later on `loop`.
  SocketLink(platform::EventDispatcher& control, platform::Scope& owner, platform::Loop& loop,
             platform::NetService* net);
  ~SocketLink();
  SocketLink(const SocketLink&) = delete;
  SocketLink& operator=(const SocketLink&) = delete;

  // Raises "start", then connects to the login server of ConfigData. Once only.
  void Connect();
  const std::shared_ptr<SocketManager>& loginSocketManager() const { return loginSocketManager_; }
  platform::TcpSocket* loginSocket() const { return loginSocket_.get(); }
  bool connected() const;
  // Our own close: the socket raises nothing, and nothing is reported.
  void dispose();

 private:
  void onOutcome(platform::SocketOutcome outcome);
  void onData();
  void fail(const char* reason);
  void raiseState(const std::string& type, const std::string& reason = {});

  platform::EventDispatcher* control_;
  platform::Loop* loop_;
  platform::Scope scope_;
  std::unique_ptr<platform::TcpSocket> loginSocket_;
  std::shared_ptr<SocketManager> loginSocketManager_;
  bool started_ = false;
  bool failed_ = false;
};

}  // namespace application
