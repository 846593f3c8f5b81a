#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/control/socket/PacketAssembler.h"

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// A packet as a server writes it: the header (total = payload + 16) and the payload.
inline Bytes packet(std::uint32_t main, std::uint32_t sub, std::uint32_t remain, const Bytes& payload) {
  Bytes out;
  app::PacketHeader{main, sub, remain, static_cast<std::uint32_t>(payload.size() + 16)}.appendTo(out);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// A bare header with any total length.
inline Bytes header(std::uint32_t main, std::uint32_t sub, std::uint32_t remain, std::uint32_t total) {
  Bytes out;
  app::PacketHeader{main, sub, remain, total}.appendTo(out);
  return out;
}

inline Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) {
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}

}  // namespace testsupport
