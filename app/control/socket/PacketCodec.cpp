/*
 * Builds outgoing packets and turns received bytes into events. encode joins the items through
 * payloadOf, applies the key and puts a header in front; it is static and shares nothing with the
 * receiving side. parse2NetData feeds the assembler and passes each finished packet to deliver,
 * which raises it as a SocketData. Handlers run inside that loop and may dispose the codec, so its
 * state is checked again before every further packet.
 */
#include "app/control/socket/PacketCodec.h"

#include <memory>
#include <string>

#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/model/wire/PacketParseError.h"
#include "app/model/wire/SocketData.h"
#include "platform/core/Log.h"

namespace app {
namespace {

// Whole mebibytes are shown as MB, anything else as KB rounded down: 16777216 gives "16MB" and
// 98304 gives "96KB".
std::string sizeText(std::uint32_t bytes) {
  constexpr std::uint32_t MIB = 1024u * 1024u;
  return bytes % MIB == 0 ? std::to_string(bytes / MIB) + "MB" : std::to_string(bytes / 1024u) + "KB";
}

}  // namespace

PacketCodec::PacketCodec(PacketCodecOptions options) : options_(options), assembler_(options.maxTotalLength) {}

PacketCodec::Bytes PacketCodec::payloadOf(const PacketCodecOptions& options, const std::vector<SendItem>& items) {
  Bytes payload;
  for (const SendItem& item : items) {
    if (!item.isRawBytes()) {
      item.appendTo(payload);
    } else if (options.rawBytesItems) {
      // Items before a raw one are discarded, but ordinary items after it are still appended. If
      // the raw item holds no Bytes value, the payload is left empty at this point.
      payload.clear();
      if (const auto* bytes = std::get_if<SendItem::Bytes>(&item.data)) {
        payload = *bytes;
      }
    }
  }
  return payload;
}

PacketCodec::Bytes PacketCodec::encode(const PacketCodecOptions& options, const std::vector<SendItem>& items,
                                       int mainCommand, int subCommand, std::uint8_t sendKey) {
  Bytes payload = payloadOf(options, items);
  if (sendKey != 0) {
    for (std::uint8_t& byte : payload) {
      // Exclusive-or undoes itself when repeated: 0x41 with key 0x20 gives 0x61, and the same key
      // gives 0x41 again.
      byte ^= sendKey;
    }
  }
  // Only the first item counts here, although payloadOf lets a raw item at any position replace
  // the payload.
  const bool rawFirst = options.rawBytesItems && !items.empty() && items.front().isRawBytes();
  const int remain = rawFirst ? items.front().isOpen : 0;
  Bytes packet;
  packet.reserve(PacketHeader::SIZE + payload.size());
  PacketHeader{static_cast<std::uint32_t>(mainCommand), static_cast<std::uint32_t>(subCommand),
               static_cast<std::uint32_t>(remain), static_cast<std::uint32_t>(payload.size() + PacketHeader::SIZE)}
      .appendTo(packet);
  packet.insert(packet.end(), payload.begin(), payload.end());
  return packet;
}

PacketCodec::StreamState PacketCodec::parse2NetData(const std::uint8_t* data, std::size_t size) {
  if (disposed_) {
    return StreamState::open;
  }
  // A handler may drop the last outside hold on this codec.
  const auto self = shared_from_this();
  assembler_.append(data, size);
  bool first = true;
  while (!disposed_) {
    // The first packet of a pass is taken without asking; the check guards against what a handler
    // did while the previous one was raised.
    if (!first && isConnected_ && !isConnected_()) {
      break;
    }
    first = false;
    auto packet = assembler_.next();
    if (!packet) {
      break;
    }
    deliver(std::move(*packet));
  }
  // The assembler stays broken, so further calls report broken again. Packets completed before the
  // bad header have already been raised.
  if (!disposed_ && assembler_.broken()) {
    platform::diag("数据包长度超过" + sizeText(options_.maxTotalLength) + "，连接数据已损坏");
    return StreamState::broken;
  }
  return StreamState::open;
}

void PacketCodec::deliver(PacketAssembler::Packet packet) {
  auto socketData = std::make_shared<SocketData>();
  socketData->MainCommand = static_cast<int>(packet.header.mainCommand);
  socketData->subCommand = static_cast<int>(packet.header.subCommand);
  socketData->remain = static_cast<int>(packet.header.remain);
  socketData->dataLen = static_cast<int>(packet.header.totalLength);
  socketData->ByteArr = ByteBuffer(std::move(packet.payload));
  try {
    raise(*this, Events::GET_SOCKET_DATA_COMPLETE, SocketDataEventData{socketData}, false);
  } catch (const PacketParseError& error) {
    platform::diag("消息解析失败，已丢弃: 主命令码=" + std::to_string(socketData->MainCommand) +
                   ",子命令码=" + std::to_string(socketData->subCommand) + "," + error.what());
  }
}

void PacketCodec::dispose() {
  disposed_ = true;
  // This can run inside a handler called from deliver, which is why the packet being raised owns
  // its bytes and does not point into this buffer.
  assembler_.reset();
  isConnected_ = nullptr;
  removeAllEventListeners();
}

}  // namespace app
