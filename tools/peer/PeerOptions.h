#pragma once

#include <cstdint>

#include "tools/peer/dealer/DealerSettings.h"
#include "tools/peer/web/WebReplies.h"

namespace peer {

// Ports of the servers; 0 lets the system pick a free one.
struct Ports {
  std::uint16_t login = 0;
  std::uint16_t game = 0;  // scenario mode; in dealer mode each room names its own
  std::uint16_t camera = 0;
  std::uint16_t smallGame = 0;
  std::uint16_t web = 0;
  std::uint16_t feedback = 0;
};

struct PeerOptions {
  Ports ports;
  // false: the servers only record and a scenario speaks; true: the dealer plays with a person.
  bool dealer = false;
  DealerSettings dealerSettings;
  WebReplies::Settings web;
  // Prints one line per packet and web call to standard error (the command-line tool).
  bool trace = false;
};

}  // namespace peer
