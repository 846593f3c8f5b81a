#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace app {

// The 16-byte packet header: four unsigned little-endian words.
struct PacketHeader {
  static constexpr std::size_t SIZE = 16;
  // A longer packet means the stream is broken: no game-server message comes near it.
  static constexpr std::uint32_t MAX_TOTAL_LENGTH = 16u * 1024u * 1024u;

  std::uint32_t mainCommand = 0;
  std::uint32_t subCommand = 0;
  std::uint32_t remain = 0;
  std::uint32_t totalLength = 0;

  static PacketHeader read(const std::uint8_t* bytes);
  void appendTo(std::vector<std::uint8_t>& out) const;
};

// Reassembles packets from a byte stream that arrives in pieces of any size.
// A header whose total length is below 16 or reads as negative gives an empty payload, and the next
// 16 bytes are read as a header. A payload buffer is made only once all of its bytes have arrived.
class PacketAssembler {
 public:
  struct Packet {
    PacketHeader header;
    std::vector<std::uint8_t> payload;
  };

  // A header announcing more than `maxTotalLength` bytes breaks the stream.
  explicit PacketAssembler(std::uint32_t maxTotalLength = PacketHeader::MAX_TOTAL_LENGTH)
      : maxTotalLength_(maxTotalLength) {}

  void append(const std::uint8_t* data, std::size_t size);
  // The next complete packet, or none until more bytes arrive (or once the stream is broken).
  std::optional<Packet> next();
  // True once a header announced a packet longer than the assembler's limit.
  bool broken() const { return broken_; }
  std::size_t buffered() const { return buffer_.size() - readPos_; }
  // True while a header is read and its payload awaited.
  bool awaitingPayload() const { return pending_.has_value(); }
  // Forgets the pending packet and every buffered byte.
  void reset();

 private:
  void compact();

  std::uint32_t maxTotalLength_;
  std::vector<std::uint8_t> buffer_;
  std::size_t readPos_ = 0;
  std::optional<PacketHeader> pending_;
  std::size_t pendingPayload_ = 0;
  bool broken_ = false;
};

}  // namespace app
