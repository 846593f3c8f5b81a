#pragma once

#include <memory>
#include <string>

#include "app/view/ScopedView.h"
#include "platform/net/TcpSocket.h"

namespace platform {
class EventDispatcher;
class Loop;
class NetService;
class Scope;
}  // namespace platform

namespace app {

class SocketManager;
struct SendRequest;
struct SocketData;

// The module's two connections: the game link to the room's game server and the camera link to its camera
// server. Connects them in order (camera first, when the room has one and the player agreed), reports the
// game link's state on the controller hub and routes each send request to its socket.
class SocketLink : public ScopedView {
 public:
  static constexpr const char* NET_ERROR_TEXT = "网络错误，请检查连接情况后重新登陆!";
  // A connection attempt that gets no answer in this time has failed (an address error).
  static constexpr platform::Millis CAMERA_CONNECT_TIMEOUT = 10000;
  static constexpr platform::Millis GAME_CONNECT_TIMEOUT = 20000;

  // The sockets belong to the link's scope, a child of `owner`; events are raised on `control`. Our own close
  // (dispose) raises nothing.
  // Without a network service (`net` null) the link connects nowhere: every attempt fails later on `loop`.
  SocketLink(platform::EventDispatcher& control, platform::Scope& owner, platform::Loop* loop,
             platform::NetService* net);
  ~SocketLink() override;

  // Starts the connections; once only.
  void Connect();
  void sendData(const SendRequest& request);
  void dispose() override;

  bool gameConnected() const;
  bool cameraConnected() const;

 private:
  void connectGame();
  void onGameOutcome(platform::SocketOutcome outcome);
  void onCameraOutcome(platform::SocketOutcome outcome);
  void onData(SocketManager& manager, bool game);
  void raiseState(const std::string& type, const std::string& reason = {});
  static bool isCameraFrame(const SocketData& packet);

  platform::EventDispatcher* control_;
  platform::Loop* loop_;
  std::unique_ptr<platform::TcpSocket> gameSocket_;
  std::unique_ptr<platform::TcpSocket> cameraSocket_;
  std::shared_ptr<SocketManager> gameManager_;
  std::shared_ptr<SocketManager> cameraManager_;
  bool connectStarted_ = false;
  bool gameStarted_ = false;
  bool cameraSettled_ = false;
  bool gameFailed_ = false;
};

}  // namespace app
