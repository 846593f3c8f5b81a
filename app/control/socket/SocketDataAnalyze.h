#pragma once

#include <vector>

#include "app/control/socket/PacketCodec.h"
#include "app/control/socket/PacketReaders.h"

namespace app {

// The game-server wire codec, one per socket: the shared codec with the module's options (raw-bytes items
// for webcam frames, packets up to 16 MiB) and every field reader.
class SocketDataAnalyze : public PacketCodec, public PacketReaders {
 public:
  static constexpr PacketCodecOptions OPTIONS{true, PacketHeader::MAX_TOTAL_LENGTH};

  SocketDataAnalyze() : PacketCodec(OPTIONS) {}

  // The whole packet: header (remain from a leading raw-bytes item, else 0) and payload.
  static Bytes AnalyzeSend(const std::vector<SendItem>& items, int mainCommand, int subCommand) {
    return encode(OPTIONS, items, mainCommand, subCommand);
  }
  // The payload alone: the items in order; a raw-bytes item replaces whatever came before it.
  static Bytes buildPayload(const std::vector<SendItem>& items) { return payloadOf(OPTIONS, items); }
};

}  // namespace app
