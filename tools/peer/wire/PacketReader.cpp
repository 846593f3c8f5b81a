/*
 * Cuts a byte stream into packets: feed appends the new bytes, takes out the complete packets and
 * keeps the unfinished tail for the next call.
 */
#include "tools/peer/wire/PacketReader.h"

#include "tools/peer/wire/ByteReader.h"

namespace peer {

std::vector<Packet> PacketReader::feed(const std::uint8_t* data, std::size_t size) {
  buffer_.insert(buffer_.end(), data, data + size);
  std::vector<Packet> out;
  std::size_t pos = 0;
  while (buffer_.size() - pos >= 16) {
    ByteReader r(buffer_, pos);
    Packet p;
    p.main = r.word32();
    p.sub = r.word32();
    p.remain = r.word32();
    p.total = r.word32();
    std::size_t payload = (p.total > 16 && p.total <= kMaxTotal) ? p.total - 16 : 0;
    // `pos` still points at the header, so the next feed reads it again with more bytes behind it.
    if (buffer_.size() - pos - 16 < payload) break;
    p.payload.assign(buffer_.begin() + static_cast<std::ptrdiff_t>(pos + 16),
                     buffer_.begin() + static_cast<std::ptrdiff_t>(pos + 16 + payload));
    pos += 16 + payload;
    out.push_back(std::move(p));
  }
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos));
  return out;
}

}  // namespace peer
