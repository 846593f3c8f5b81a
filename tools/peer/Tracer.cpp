/*
 * Formats each record as one line on standard error, with an arrow for the direction of a packet.
 * The mutex is held for the whole line, because records arrive from several threads and their
 * pieces would otherwise mix.
 */
#include "tools/peer/Tracer.h"

#include <iostream>

#include "tools/peer/wire/Layout.h"
#include "tools/peer/wire/MessageCodec.h"

namespace peer {

std::string Tracer::describe(const Packet& packet, bool fromClient) {
  std::string out = packet.kind();
  if (packet.remain != 0) out += " remain " + std::to_string(packet.remain);
  out += " (" + std::to_string(packet.payload.size()) + " bytes)";
  // The direction is part of the lookup because one number pair can mean two messages: 1/3 is the
  // login request to the server and the login result to the client.
  const Layout* layout = findLayout(static_cast<int>(packet.main), static_cast<int>(packet.sub),
                                    fromClient ? Direction::ToServer : Direction::ToClient);
  // Tested before the layout, so a 3/255 packet is shown as hex even if a layout for it exists.
  if (packet.main == 3 && packet.sub == 255) return out + " " + formatHex(packet.payload, 8);
  if (layout) {
    std::string fields = MessageCodec::decode(*layout, packet.payload).dump();
    return out + " " + (fields.size() > 400 ? fields.substr(0, 400) + "…" : fields);
  }
  return out + " " + formatHex(packet.payload, 32);
}

void Tracer::packet(const RecordedPacket& p) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::cerr << "peer: " << linkName(p.link) << ":" << p.port << "#" << p.connection << (p.fromClient ? " <- " : " -> ")
            << describe(p.packet, p.fromClient) << "\n";
}

void Tracer::webCall(const WebCall& call) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::cerr << "peer: " << call.server << " <- " << call.method << " " << call.path;
  for (const auto& [k, v] : call.query) std::cerr << " ?" << k << "=" << v;
  // Long form values are shortened: one of 81 bytes shows its first 80 and an ellipsis, one of 80
  // is shown whole.
  for (const auto& [k, v] : call.form) {
    // The report key is a secret of the client's settings: never echo it.
    std::string shown = k == "autykey" ? std::string("(hidden)") : v.size() > 80 ? v.substr(0, 80) + "…" : v;
    std::cerr << " " << k << "=" << shown;
  }
  std::cerr << "\n";
}

void Tracer::event(const LinkEvent& e) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::cerr << "peer: " << linkName(e.link) << ":" << e.port << "#" << e.connection
            << (e.kind == LinkEvent::Kind::Connected ? " connected" : " closed") << "\n";
}

}  // namespace peer
