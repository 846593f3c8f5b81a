#pragma once

#include <cstdint>
#include <vector>

#include "app/control/socket/PacketCodec.h"
#include "app/control/socket/PacketReaders.h"

namespace application {

// The lobby's packet codec, one per link (login, small game): the shared codec with the lobby's options. The
// header's remain is always 0, there is no raw-bytes item, the payload is combined with the send key, and a
// header announcing more than 64 KiB breaks the stream (the longest login message is 212 bytes).
class SocketDataAnalyze : public app::PacketCodec, private app::PacketReaders {
 public:
  static constexpr std::uint32_t MAX_TOTAL_LENGTH = 64u * 1024u;
  static constexpr app::PacketCodecOptions OPTIONS{false, MAX_TOTAL_LENGTH};

  SocketDataAnalyze() : PacketCodec(OPTIONS) {}

  // The whole packet; every payload byte is combined by exclusive-or with the low byte of _sendIndex.
  Bytes AnalyzeSend(const std::vector<app::SendItem>& items, int mainCommand, int subCommand) const {
    return encode(OPTIONS, items, mainCommand, subCommand, static_cast<std::uint8_t>(_sendIndex & 0xFF));
  }

  using PacketReaders::AnalysizeData;
  using PacketReaders::readByte;
  using PacketReaders::readByteGroup;
  using PacketReaders::readChar;
  using PacketReaders::readDword;
  using PacketReaders::readInt;
  using PacketReaders::readLenChar;
  using PacketReaders::readLongChar;
  using PacketReaders::readPasChar;
  using PacketReaders::readStr;
  using PacketReaders::readUnsignedInt;
  using PacketReaders::readWord;

  // The send key. Nothing in the lobby sets it, so packets go out exactly as built.
  std::int32_t _sendIndex = 0;
};

}  // namespace application
