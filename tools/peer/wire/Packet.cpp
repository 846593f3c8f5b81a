/*
 * Names the links, parses those names, and builds packets and their wire bytes.
 */
#include "tools/peer/wire/Packet.h"

#include "tools/peer/wire/ByteWriter.h"

namespace peer {

const char* linkName(Link link) {
  switch (link) {
    case Link::Login:
      return "login";
    case Link::Game:
      return "game";
    case Link::Camera:
      return "camera";
    case Link::SmallGame:
      return "smallGame";
  }
  return "?";
}

// Compares against linkName, so the spellings live in one place; `link` stays untouched on
// failure.
bool parseLink(const std::string& name, Link& link) {
  for (Link l : {Link::Login, Link::Game, Link::Camera, Link::SmallGame}) {
    if (name == linkName(l)) {
      link = l;
      return true;
    }
  }
  return false;
}

Bytes Packet::encode() const {
  ByteWriter w;
  w.word32(main);
  w.word32(sub);
  w.word32(remain);
  w.word32(total);
  w.raw(payload);
  return w.take();
}

Packet makePacket(std::uint32_t main, std::uint32_t sub, std::uint32_t remain, Bytes payload) {
  Packet p;
  p.main = main;
  p.sub = sub;
  p.remain = remain;
  // Taken before the payload is moved away below; 5 bytes give 21.
  p.total = static_cast<std::uint32_t>(payload.size() + 16);
  p.payload = std::move(payload);
  return p;
}

}  // namespace peer
