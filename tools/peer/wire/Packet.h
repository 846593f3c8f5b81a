#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "tools/peer/wire/Hex.h"

namespace peer {

// The TCP links the peer serves.
enum class Link { Login, Game, Camera, SmallGame };

const char* linkName(Link link);
// "login", "game", "camera", "smallGame"; false when the name is none of them.
bool parseLink(const std::string& name, Link& link);

// One packet: the 16-byte header's four words and the payload.
struct Packet {
  std::uint32_t main = 0;
  std::uint32_t sub = 0;
  std::uint32_t remain = 0;
  std::uint32_t total = 16;  // as it came on the wire (payload length + 16 when well formed)
  Bytes payload;

  // The whole packet with total = payload length + 16.
  Bytes encode() const;
  std::string kind() const { return std::to_string(main) + "/" + std::to_string(sub); }
};

Packet makePacket(std::uint32_t main, std::uint32_t sub, std::uint32_t remain, Bytes payload);

// A packet as the peer recorded it: sent by a client, or by the peer to a client.
struct RecordedPacket {
  bool fromClient = true;
  Link link = Link::Game;
  std::uint16_t port = 0;     // the server of the connection
  int connection = 0;         // connection number on that server, from 1
  int indexInConnection = 0;  // 0 for the first packet of a connection
  std::chrono::steady_clock::time_point at;
  Packet packet;
};

}  // namespace peer
