/*
 * Joins a socket and a packet codec: outgoing items are encoded and sent, and packets decoded from
 * incoming bytes are raised again on the control dispatcher. HandleData drives the reading, and
 * the codec answers through GET_SOCKET_DATA_COMPLETE, which ends in onPacket. The socket and the
 * dispatcher are borrowed and become null on dispose, after which sending and reading do nothing.
 */
#include "application/control/socket/SocketManager.h"

#include <string>

#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/control/socket/ReadAvailable.h"
#include "application/control/LobbyLog.h"
#include "application/event/Events.h"
#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/net/TcpSocket.h"

namespace application {

SocketManager::SocketManager(platform::TcpSocket* socket, platform::EventDispatcher& control, platform::Scope& scope,
                             platform::Loop& loop)
    : socket_(socket), control_(&control), loop_(&loop) {
  scope.listen(codec_, app::Events::GET_SOCKET_DATA_COMPLETE, this, &SocketManager::onPacket);
  // dispose sets socket_ to null, so this check also turns false for a disposed manager.
  codec_->setConnectedCheck([this] { return connected() && !loop_->quitting(); });
}

SocketManager::~SocketManager() { codec_->dispose(); }

void SocketManager::sendDataToServer(const std::vector<app::SendItem>& items, int mainCommand, int subCommand) {
  if (!connected()) {
    return;
  }
  std::vector<std::uint8_t> packet = codec_->AnalyzeSend(items, mainCommand, subCommand);
  LobbyLog::line("发送数据给服务器---------主命令码=" + std::to_string(mainCommand) +
                 ",子命令码=" + std::to_string(subCommand) + ",数据总长度=" + std::to_string(packet.size()));
  socket_->send(std::move(packet));
}

SocketDataAnalyze::StreamState SocketManager::HandleData() {
  // An ending lobby reads nothing more.
  if (!socket_ || codec_->isDisposed() || loop_->quitting()) {
    return SocketDataAnalyze::StreamState::open;
  }
  return app::readAvailable(*socket_, *codec_);
}

bool SocketManager::connected() const { return socket_ != nullptr && socket_->connected(); }

void SocketManager::dispose() {
  codec_->dispose();
  socket_ = nullptr;
  control_ = nullptr;
}

void SocketManager::onPacket(app::HasDataEvent& event) {
  // control_ is null after dispose, so a late packet is dropped.
  if (control_ != nullptr) {
    app::raise(*control_, Events::GET_DATA_FROM_SERVER, event.data, false);
  }
}

}  // namespace application
