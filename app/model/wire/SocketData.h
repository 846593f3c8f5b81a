#pragma once

#include "app/model/wire/ByteBuffer.h"

namespace app {

// One received packet: the header's words and the payload, which the message parsers read from its start.
struct SocketData {
  int MainCommand = 0;
  int subCommand = 0;
  int remain = 0;
  // The header's total length: payload length + 16.
  int dataLen = 0;
  ByteBuffer ByteArr;
};

}  // namespace app
