/*
 * Keeps a seat for each connection, and passes a 3/255 packet on to the other connections at the
 * sender's desk. Senders without a seat, or with a chair outside 0 to 2, are ignored.
 */
#include "tools/peer/dealer/CameraRelay.h"

#include "tools/peer/wire/ByteReader.h"

namespace peer {

void CameraRelay::onPacket(TcpServer& server, int connection, const Packet& packet) {
  // The four 32-bit fields read below take 16 bytes.
  if (packet.main == 2 && packet.sub == 3 && packet.payload.size() >= 16) {
    ByteReader r(packet.payload);
    r.long32();  // player id
    int action = r.long32();
    int desk = r.long32();
    int chair = r.long32();
    if (action == 1) seats_[connection] = Seat{desk, chair};
    if (action == 2) seats_.erase(connection);
    return;
  }
  if (packet.main != 3 || packet.sub != 255) return;
  auto from = seats_.find(connection);
  if (from == seats_.end() || from->second.chair < 0 || from->second.chair > 2) return;
  // Chair 2 with a non-zero remain gives 2 × 65536 + 1 = 131073. The chair comes from the stored
  // seat, not from the sender's packet.
  std::uint32_t remain = static_cast<std::uint32_t>(from->second.chair) * 65536u + (packet.remain != 0 ? 1u : 0u);
  for (const auto& [other, seat] : seats_) {
    if (other == connection || seat.desk != from->second.desk) continue;
    server.send(other, makePacket(3, 255, remain, packet.payload));
  }
}

void CameraRelay::onClose(TcpServer&, int connection) { seats_.erase(connection); }

}  // namespace peer
