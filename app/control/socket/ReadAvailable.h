#pragma once

#include "app/control/socket/PacketCodec.h"
#include "platform/net/TcpSocket.h"

namespace app {

// Hands the codec every byte the socket holds (both programs' socket managers, on each data notice).
inline PacketCodec::StreamState readAvailable(platform::TcpSocket& socket, PacketCodec& codec) {
  auto bytes = socket.readBytes(socket.bytesAvailable());
  if (!bytes || bytes->empty()) {
    return PacketCodec::StreamState::open;
  }
  return codec.parse2NetData(*bytes);
}

}  // namespace app
