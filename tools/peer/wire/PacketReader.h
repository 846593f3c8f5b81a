#pragma once

#include <cstddef>
#include <vector>

#include "tools/peer/wire/Packet.h"

namespace peer {

// Reassembles packets from a TCP byte stream. A header whose total length is below 16 gives an
// empty payload and the stream goes on at the next 16 bytes, as the clients' codecs do; a total
// above the limit is treated the same way so a broken client cannot make the peer buffer gigabytes.
class PacketReader {
 public:
  static constexpr std::uint32_t kMaxTotal = 1u << 22;

  std::vector<Packet> feed(const std::uint8_t* data, std::size_t size);
  std::size_t pending() const { return buffer_.size(); }

 private:
  Bytes buffer_;
};

}  // namespace peer
