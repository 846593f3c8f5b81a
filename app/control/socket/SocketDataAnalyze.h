#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/control/socket/PacketAssembler.h"
#include "app/model/wire/ByteBuffer.h"
#include "app/model/wire/SendItem.h"
#include "platform/core/EventDispatcher.h"

namespace app {

// The game-server wire codec, one per socket: builds packets from send items, reassembles received packets
// and raises each as a SocketData, and offers the field readers the message parsers use.
// Every reader is bounds-checked: reading past the payload throws PacketParseError.
class SocketDataAnalyze : public platform::EventDispatcher {
 public:
  enum class StreamState { open, broken };
  using Bytes = std::vector<std::uint8_t>;
  using AnalyzedValue = std::variant<std::monostate, std::int64_t, std::string>;

  // The whole packet: header (remain from a leading raw-bytes item, else 0) and payload.
  static Bytes AnalyzeSend(const std::vector<SendItem>& items, int mainCommand, int subCommand);
  // The payload alone: the items in order; a raw-bytes item replaces whatever came before it.
  static Bytes buildPayload(const std::vector<SendItem>& items);

  // Takes bytes the socket received and raises GET_SOCKET_DATA_COMPLETE for every packet they complete, in
  // stream order. A handler may dispose the codec (or everything above it): the pass then ends at once.
  // A message whose parse fails (PacketParseError) is dropped with a diagnostic line and the pass goes on.
  // Returns broken once a header announces a packet longer than 16 MiB: the link must treat it as an error.
  StreamState parse2NetData(const std::uint8_t* data, std::size_t size);
  StreamState parse2NetData(const Bytes& data) { return parse2NetData(data.data(), data.size()); }
  // Asked before each further packet of a pass; the pass stops once the socket is no longer connected.
  void setConnectedCheck(std::function<bool()> isConnected) { isConnected_ = std::move(isConnected); }
  // Forgets the pending packet and every buffered byte; raises nothing afterwards.
  void dispose();
  bool isDisposed() const { return disposed_; }

  // Signed 32-bit little-endian ("LONG"): every number of the room and game payloads.
  static int readDword(ByteBuffer& bytes);
  static std::vector<int> readDwordGroup(ByteBuffer& bytes, int count);
  // A fixed GB2312 field of exactly `len` bytes: the text before its first zero byte.
  static std::string readLenChar(ByteBuffer& bytes, int len);
  static std::uint32_t readUnsignedInt(ByteBuffer& bytes);
  static int readInt(ByteBuffer& bytes);
  // By tag: "BYTE" (255 gives -1), "WORD" (65535 gives -1), "DWORD" (all bits set give -1), "LONG" and
  // "COLORREF" (signed), "TCHAR" (`len` bytes of text). Any other tag reads nothing and gives no value.
  static AnalyzedValue AnalysizeData(ByteBuffer& bytes, const std::string& tag, int len = 0, bool littleEndian = true);
  static int readByte(ByteBuffer& bytes);
  // 2 bytes unsigned, little-endian, without the -1 rule.
  static int readWord(ByteBuffer& bytes);
  static std::vector<int> readByteGroup(ByteBuffer& bytes, int count);
  static std::vector<int> readWordGroup(ByteBuffer& bytes, int count);
  static std::vector<bool> readByteBooleanGroup(ByteBuffer& bytes, int count);
  // A "BYTE" length, then that many bytes of text.
  static std::string readChar(ByteBuffer& bytes);
  static std::string readStr(ByteBuffer& bytes) { return readChar(bytes); }
  // A "BYTE" length n, n bytes of text, then the rest of a field of `len` bytes skipped.
  static std::string readPasChar(ByteBuffer& bytes, int len);
  // A 2-byte length, then that many bytes of text.
  static std::string readLongChar(ByteBuffer& bytes);

 private:
  void deliver(PacketAssembler::Packet packet);

  PacketAssembler assembler_;
  std::function<bool()> isConnected_;
  bool disposed_ = false;
};

}  // namespace app
