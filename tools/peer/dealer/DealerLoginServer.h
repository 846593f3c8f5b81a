#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/peer/dealer/AccountBook.h"
#include "tools/peer/dealer/DealerSettings.h"
#include "tools/peer/net/TcpServer.h"

namespace peer {

// The dealer's login server: the game list (Tolvane) with its rooms, each pointing at the peer's
// own game server of that room, logins of the configured accounts and registrations. An account logged in
// on another open connection is refused as in use (login result 3). Each room's online count is the players
// its game server holds; a change goes out as an online count (1/7) to every connection that had the lists.
class DealerLoginServer : public ConnectionHandler {
 public:
  struct Room {
    DealerRoomSettings settings;
    std::uint16_t gamePort = 0;
  };

  DealerLoginServer(std::vector<Room> rooms, std::uint16_t cameraPort, AccountBook& accounts);

  void onPacket(TcpServer& server, int connection, const Packet& packet) override;
  void onClose(TcpServer& server, int connection) override;
  // Network thread.
  void roomCountChanged(int roomId, int onlineCount);

 private:
  void sendLists(TcpServer& server, int connection);
  void sendCount(TcpServer& server, int connection, int roomId);
  void login(TcpServer& server, int connection, const Packet& packet);
  void registration(TcpServer& server, int connection, const Packet& packet);

  std::vector<Room> rooms_;
  std::uint16_t cameraPort_;
  AccountBook& accounts_;
  std::map<int, std::string> loggedIn_;  // connection -> account name (network thread only)
  std::set<int> listed_;                 // connections that had the lists
  std::map<int, int> counts_;            // room id -> players online
  TcpServer* server_ = nullptr;
};

}  // namespace peer
