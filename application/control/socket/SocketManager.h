#pragma once

#include <memory>
#include <vector>

#include "app/model/wire/SendItem.h"
#include "application/control/socket/SocketDataAnalyze.h"
#include "platform/core/EventDispatcher.h"

namespace platform {
class Loop;
class Scope;
class TcpSocket;
}  // namespace platform

namespace app {
class HasDataEvent;
}

namespace application {

// The login socket's sender and reader: sends built packets and passes every packet its own codec raises on
// as GET_DATA_FROM_SERVER on the controller hub.
class SocketManager : public platform::EventDispatcher {
 public:
  // `socket` may be null when the program offers no network: nothing is then ever sent. The codec's listener
  // belongs to `scope` (the link's). A pass over received bytes stops once the socket is closed or `loop` is
  // quitting, so a handler that ends the link or the lobby sees no further packet.
  SocketManager(platform::TcpSocket* socket, platform::EventDispatcher& control, platform::Scope& scope,
                platform::Loop& loop);
  ~SocketManager() override;

  // Nothing happens while the socket is not connected. The diagnostic line carries the numbers only.
  void sendDataToServer(const std::vector<app::SendItem>& items, int mainCommand, int subCommand);
  // Lets the codec read what the socket holds. Broken: the stream cannot be read on, the link closes it.
  SocketDataAnalyze::StreamState HandleData();
  bool connected() const;
  SocketDataAnalyze& codec() { return *codec_; }
  void dispose();

 private:
  void onPacket(app::HasDataEvent& event);

  platform::TcpSocket* socket_;
  platform::EventDispatcher* control_;
  platform::Loop* loop_;
  std::shared_ptr<SocketDataAnalyze> codec_ = std::make_shared<SocketDataAnalyze>();
};

}  // namespace application
