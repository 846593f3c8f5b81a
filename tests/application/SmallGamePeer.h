#pragma once

// What the test peer's small-game server saw of the lobby's links.

#include <cstddef>
#include <vector>

#include "tests/support/peer/LocalPeer.h"

namespace testsupport {

// The room logins 2/1 the lobby sent, in arrival order.
inline std::vector<peer::RecordedPacket> smallGameLogins(const LocalPeer& peer) {
  std::vector<peer::RecordedPacket> out;
  for (const auto& p : peer.packets(peer::Link::SmallGame)) {
    if (p.fromClient && p.packet.main == 2 && p.packet.sub == 1) out.push_back(p);
  }
  return out;
}

// Connections opened or closed on the small-game server so far.
inline std::size_t smallGameLinkEvents(LocalPeer& peer, peer::LinkEvent::Kind kind) {
  return peer.peer().recorder().read([&](const peer::Recorder::State& st) {
    std::size_t n = 0;
    for (const auto& e : st.events) n += e.link == peer::Link::SmallGame && e.kind == kind;
    return n;
  });
}

}  // namespace testsupport
