/*
 * Turns outgoing items into framed packets, cuts the incoming byte stream back into packets, and
 * reads typed fields from their payloads. Received bytes collect in the assembler, and each
 * complete packet is raised as GET_SOCKET_DATA_COMPLETE before the next one is taken. Handlers run
 * inside that loop and may close the connection or dispose the codec, so both states are looked at
 * again between packets. Once disposed, the codec ignores further input.
 */
#include "app/control/socket/SocketDataAnalyze.h"

#include <memory>

#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/model/wire/PacketParseError.h"
#include "app/model/wire/SocketData.h"
#include "platform/core/Log.h"

namespace app {
namespace {

std::size_t checkedCount(const ByteBuffer& bytes, int count, std::size_t width) {
  if (count < 0) {
    throw PacketParseError("negative count " + std::to_string(count));
  }
  const auto n = static_cast<std::size_t>(count);
  if (n > bytes.bytesAvailable() / width) {
    throw PacketParseError("group of " + std::to_string(n) + " fields past the payload");
  }
  return n;
}

int byteValue(std::uint8_t value) { return value == 0xFF ? -1 : value; }

// `count` fields of `width` bytes; checked against the payload before anything is allocated.
std::vector<int> readGroup(ByteBuffer& bytes, int count, std::size_t width, int (*read)(ByteBuffer&)) {
  const std::size_t n = checkedCount(bytes, count, width);
  std::vector<int> values;
  values.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    values.push_back(read(bytes));
  }
  return values;
}

}  // namespace

SocketDataAnalyze::Bytes SocketDataAnalyze::buildPayload(const std::vector<SendItem>& items) {
  Bytes payload;
  for (const SendItem& item : items) {
    if (item.isRawBytes()) {
      // A raw-bytes item discards what was gathered so far, but items after it are still appended:
      // A, raw, B gives raw followed by B. If the item's data holds no byte vector, the payload is
      // left empty at this point.
      payload.clear();
      if (const auto* bytes = std::get_if<SendItem::Bytes>(&item.data)) {
        payload = *bytes;
      }
    } else {
      item.appendTo(payload);
    }
  }
  return payload;
}

SocketDataAnalyze::Bytes SocketDataAnalyze::AnalyzeSend(const std::vector<SendItem>& items, int mainCommand,
                                                        int subCommand) {
  const Bytes payload = buildPayload(items);
  // Only the first item can set `remain`; a raw-bytes item further back still replaces the payload
  // but leaves `remain` at 0.
  const int remain = !items.empty() && items.front().isRawBytes() ? items.front().isOpen : 0;
  Bytes packet;
  packet.reserve(PacketHeader::SIZE + payload.size());
  // The total length counts the header too, so an empty item list still gives a valid packet of
  // PacketHeader::SIZE bytes.
  PacketHeader{static_cast<std::uint32_t>(mainCommand), static_cast<std::uint32_t>(subCommand),
               static_cast<std::uint32_t>(remain), static_cast<std::uint32_t>(payload.size() + PacketHeader::SIZE)}
      .appendTo(packet);
  packet.insert(packet.end(), payload.begin(), payload.end());
  return packet;
}

// Takes a chunk of any size: a packet may span several calls, and one call may deliver several
// packets. The codec must be owned by a shared_ptr, because shared_from_this throws otherwise.
SocketDataAnalyze::StreamState SocketDataAnalyze::parse2NetData(const std::uint8_t* data, std::size_t size) {
  if (disposed_) {
    return StreamState::open;
  }
  // A handler may drop the last outside hold on this codec.
  const auto self = shared_from_this();
  assembler_.append(data, size);
  bool first = true;
  while (!disposed_) {
    // The first packet of a call is delivered without asking about the connection, so data that
    // arrived just before a close is not lost. Before each later packet the check runs, because a
    // handler may have closed the socket meanwhile.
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
  // Looked at only after the loop, so packets taken ahead of the damage have already been
  // delivered. A codec disposed by a handler reports open, which keeps its owner from treating the
  // disposal as a stream failure.
  if (!disposed_ && assembler_.broken()) {
    platform::diag("数据包长度超过16MB，连接数据已损坏");
    return StreamState::broken;
  }
  return StreamState::open;
}

void SocketDataAnalyze::deliver(PacketAssembler::Packet packet) {
  // The record is shared, so a handler can keep the packet after the event is over, and the log
  // line below can still read its commands.
  auto socketData = std::make_shared<SocketData>();
  socketData->MainCommand = static_cast<int>(packet.header.mainCommand);
  socketData->subCommand = static_cast<int>(packet.header.subCommand);
  socketData->remain = static_cast<int>(packet.header.remain);
  socketData->dataLen = static_cast<int>(packet.header.totalLength);
  socketData->ByteArr = ByteBuffer(std::move(packet.payload));
  // Handlers parse the payload while the event is being raised, so their PacketParseError arrives
  // here. It costs just this packet, and the loop goes on with the next; other exceptions pass
  // through to the caller.
  try {
    raise(*this, Events::GET_SOCKET_DATA_COMPLETE, SocketDataEventData{socketData}, false);
  } catch (const PacketParseError& error) {
    platform::diag("消息解析失败，已丢弃: 主命令码=" + std::to_string(socketData->MainCommand) +
                   ",子命令码=" + std::to_string(socketData->subCommand) + "," + error.what());
  }
}

void SocketDataAnalyze::dispose() {
  // Set first, because this can run from a handler inside parse2NetData, whose loop stops on the
  // flag. Clearing the connection check also drops the owner that its callback captured.
  disposed_ = true;
  assembler_.reset();
  isConnected_ = nullptr;
  removeAllEventListeners();
}

int SocketDataAnalyze::readDword(ByteBuffer& bytes) { return bytes.readI32(); }

std::vector<int> SocketDataAnalyze::readDwordGroup(ByteBuffer& bytes, int count) {
  return readGroup(bytes, count, 4, readDword);
}

std::string SocketDataAnalyze::readLenChar(ByteBuffer& bytes, int len) {
  return bytes.readText(checkedCount(bytes, len, 1));
}

std::uint32_t SocketDataAnalyze::readUnsignedInt(ByteBuffer& bytes) { return bytes.readU32(); }

int SocketDataAnalyze::readInt(ByteBuffer& bytes) { return bytes.readI32(); }

SocketDataAnalyze::AnalyzedValue SocketDataAnalyze::AnalysizeData(ByteBuffer& bytes, const std::string& tag, int len,
                                                                  bool littleEndian) {
  if (tag == SendItem::BYTE) {
    return std::int64_t{byteValue(bytes.readU8())};
  }
  if (tag == SendItem::WORD) {
    const std::uint16_t value = bytes.readU16(littleEndian);
    return std::int64_t{value == 0xFFFF ? -1 : value};
  }
  if (tag == SendItem::DWORD) {
    const std::uint32_t value = bytes.readU32(littleEndian);
    return value == 0xFFFFFFFFu ? std::int64_t{-1} : std::int64_t{value};
  }
  if (tag == SendItem::LONG || tag == "COLORREF") {
    return std::int64_t{bytes.readI32(littleEndian)};
  }
  if (tag == SendItem::TCHAR) {
    return readLenChar(bytes, len);
  }
  return std::monostate{};
}

int SocketDataAnalyze::readByte(ByteBuffer& bytes) { return byteValue(bytes.readU8()); }

int SocketDataAnalyze::readWord(ByteBuffer& bytes) { return bytes.readU16(); }

std::vector<int> SocketDataAnalyze::readByteGroup(ByteBuffer& bytes, int count) {
  return readGroup(bytes, count, 1, readByte);
}

std::vector<int> SocketDataAnalyze::readWordGroup(ByteBuffer& bytes, int count) {
  return readGroup(bytes, count, 2, readWord);
}

std::vector<bool> SocketDataAnalyze::readByteBooleanGroup(ByteBuffer& bytes, int count) {
  std::vector<bool> values;
  for (int value : readByteGroup(bytes, count)) {
    // Any nonzero byte counts as true, including 255, which readByteGroup hands over as -1.
    values.push_back(value != 0);
  }
  return values;
}

std::string SocketDataAnalyze::readChar(ByteBuffer& bytes) { return readLenChar(bytes, readByte(bytes)); }

std::string SocketDataAnalyze::readPasChar(ByteBuffer& bytes, int len) {
  const int length = readByte(bytes);
  std::string text = readLenChar(bytes, length);
  if (len > length) {
    bytes.take(checkedCount(bytes, len - length, 1));
  }
  return text;
}

std::string SocketDataAnalyze::readLongChar(ByteBuffer& bytes) { return readLenChar(bytes, readWord(bytes)); }

}  // namespace app
