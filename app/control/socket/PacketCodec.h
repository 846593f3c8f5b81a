#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/control/socket/PacketAssembler.h"
#include "app/model/wire/SendItem.h"
#include "platform/core/EventDispatcher.h"

namespace app {

// What tells the two programs' codecs apart.
struct PacketCodecOptions {
  // The module's: a raw-bytes item becomes the whole payload and, as the first item, gives the header's
  // remain. Without it a raw-bytes item adds nothing and remain is always 0 (the lobby's).
  bool rawBytesItems = true;
  // A header announcing a longer packet breaks the stream.
  std::uint32_t maxTotalLength = PacketHeader::MAX_TOTAL_LENGTH;
};

// The packet codec both programs share, one instance per socket: builds packets from send items, reassembles
// received packets from its own buffer and raises each as a SocketData (GET_SOCKET_DATA_COMPLETE, not
// bubbling). A packet is raised only after the codec is back to expecting a header, so a failing handler
// leaves the stream in step.
class PacketCodec : public platform::EventDispatcher {
 public:
  enum class StreamState { open, broken };
  using Bytes = std::vector<std::uint8_t>;

  explicit PacketCodec(PacketCodecOptions options);

  // The whole packet. Every payload byte is combined by exclusive-or with `sendKey` (0 leaves it as built);
  // the header is not touched.
  static Bytes encode(const PacketCodecOptions& options, const std::vector<SendItem>& items, int mainCommand,
                      int subCommand, std::uint8_t sendKey = 0);
  // The payload alone: the items in order (for the module, a raw-bytes item replaces whatever came before it).
  static Bytes payloadOf(const PacketCodecOptions& options, const std::vector<SendItem>& items);

  // Takes bytes the socket received and raises GET_SOCKET_DATA_COMPLETE for every packet they complete, in
  // stream order. A handler may dispose the codec (or everything above it), close the socket or end the
  // program: the pass then ends at once (see setConnectedCheck).
  // A message whose parse fails (PacketParseError) is dropped with a diagnostic line and the pass goes on.
  // Returns broken once a header announces a packet over the limit: the link must treat it as an error.
  StreamState parse2NetData(const std::uint8_t* data, std::size_t size);
  StreamState parse2NetData(const Bytes& data) { return parse2NetData(data.data(), data.size()); }
  // Asked before each further packet of a pass; the pass stops once it says no (socket closed, program ending).
  void setConnectedCheck(std::function<bool()> isConnected) { isConnected_ = std::move(isConnected); }
  // Forgets the pending packet and every buffered byte; raises nothing afterwards.
  void dispose();
  bool isDisposed() const { return disposed_; }
  const PacketCodecOptions& options() const { return options_; }

 private:
  void deliver(PacketAssembler::Packet packet);

  PacketCodecOptions options_;
  PacketAssembler assembler_;
  std::function<bool()> isConnected_;
  bool disposed_ = false;
};

}  // namespace app
