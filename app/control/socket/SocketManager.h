#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/control/socket/SocketDataAnalyze.h"
#include "app/model/wire/SendItem.h"
#include "platform/core/EventDispatcher.h"

namespace platform {
class Scope;
class TcpSocket;
}  // namespace platform

namespace app {

class HasDataEvent;
struct SocketData;

// Ties one socket to its own codec: sends built packets and passes every received packet on as
// GET_DATA_FROM_SERVER on the controller hub.
class SocketManager : public platform::EventDispatcher {
 public:
  // Says whether a received packet goes on; one that does not is dropped.
  using PacketFilter = std::function<bool(const SocketData&)>;

  // `socket` may be null when the program offers no network; then nothing is ever sent. The codec's
  // listener belongs to `scope` (the link's).
  SocketManager(platform::TcpSocket* socket, platform::EventDispatcher& control, platform::Scope& scope);
  ~SocketManager() override;

  void setPacketFilter(PacketFilter filter) { filter_ = std::move(filter); }

  // Builds the packet and writes it whole when the socket is connected; otherwise drops it.
  void sendDataToServer(const std::vector<SendItem>& items, int mainCommand, int subCommand);
  // Lets the codec read what the socket holds. Broken means the stream cannot be read on: the link treats it
  // as the socket's failure.
  SocketDataAnalyze::StreamState HandleData();
  bool connected() const;
  void dispose();

 private:
  void onPacket(HasDataEvent& event);

  platform::TcpSocket* socket_;
  platform::EventDispatcher* control_;
  PacketFilter filter_;
  std::shared_ptr<SocketDataAnalyze> codec_ = std::make_shared<SocketDataAnalyze>();
};

}  // namespace app
