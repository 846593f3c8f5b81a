/*
 * Joins one socket to one codec in both directions. Outgoing items are framed and written if the
 * socket is connected; incoming bytes are fed to the codec, whose packets come back through
 * onPacket, pass the optional filter and are raised again on the controller hub. After dispose the
 * socket pointer is null, so sends are dropped and reads do nothing.
 */
#include "app/control/socket/SocketManager.h"

#include "app/control/DebugLog.h"
#include "app/control/socket/ReadAvailable.h"
#include "app/control/socket/SocketLink.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/model/wire/SocketData.h"
#include "platform/core/Scope.h"
#include "platform/net/TcpSocket.h"

namespace app {

SocketManager::SocketManager(platform::TcpSocket* socket, platform::EventDispatcher& control, platform::Scope& scope)
    : socket_(socket), control_(&control) {
  scope.listen(codec_, Events::GET_SOCKET_DATA_COMPLETE, this, &SocketManager::onPacket);
  codec_->setConnectedCheck([this] { return connected(); });
}

// The codec can outlive this object while it is still delivering. Disposing it drops the
// connection check, which captured `this`.
SocketManager::~SocketManager() { codec_->dispose(); }

void SocketManager::sendDataToServer(const std::vector<SendItem>& items, int mainCommand, int subCommand) {
  std::vector<std::uint8_t> packet = SocketDataAnalyze::AnalyzeSend(items, mainCommand, subCommand);
  // Sub command 255 is only left out of the log; its packet is sent like the others.
  if (subCommand != 255) {
    DebugLog::debug("发送数据给服务器---------主命令码=" + std::to_string(mainCommand) +
                    ",子命令码=" + std::to_string(subCommand) + ",数据总长度=" + std::to_string(packet.size()));
  }
  if (connected()) {
    socket_->send(std::move(packet));
  } else {
    DebugLog::debug("连接已经断开!");
  }
}

SocketDataAnalyze::StreamState SocketManager::HandleData() {
  if (!socket_ || codec_->isDisposed()) {
    // Having nothing to read from counts as open, because the link would close the connection on
    // broken.
    return SocketDataAnalyze::StreamState::open;
  }
  return readAvailable(*socket_, *codec_);
}

bool SocketManager::connected() const { return socket_ != nullptr && socket_->connected(); }

void SocketManager::dispose() {
  codec_->unlisten(Events::GET_SOCKET_DATA_COMPLETE, this, &SocketManager::onPacket);
  codec_->dispose();
  socket_ = nullptr;
  control_ = nullptr;
  filter_ = nullptr;
}

void SocketManager::onPacket(HasDataEvent& event) {
  if (control_ == nullptr) {
    return;
  }
  if (filter_) {
    const auto* data = event.dataAs<SocketDataEventData>();
    if (data == nullptr || !data->socketData || !filter_(*data->socketData)) {
      return;
    }
  }
  // Passes on the same record, not a copy of the packet. A PacketParseError from a hub listener
  // travels back through here to the codec, which drops that packet.
  raise(*control_, Events::GET_DATA_FROM_SERVER, event.data, false);
}

}  // namespace app
