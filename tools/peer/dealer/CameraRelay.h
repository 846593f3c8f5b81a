#pragma once

#include <map>

#include "tools/peer/net/TcpServer.h"

namespace peer {

// The dealer's camera server: it learns each client's table and chair from the copies of its
// sit-down and stand-up, and relays each 3/255 frame to the other clients at that table with
// `remain` = chair × 65536 + open flag. Runs on the peer's network thread.
class CameraRelay : public ConnectionHandler {
 public:
  void onPacket(TcpServer& server, int connection, const Packet& packet) override;
  void onClose(TcpServer& server, int connection) override;

 private:
  struct Seat {
    int desk = -1;
    int chair = -1;
  };
  std::map<int, Seat> seats_;
};

}  // namespace peer
