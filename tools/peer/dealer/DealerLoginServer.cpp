/*
 * Answers the main 1 packets of clients from the dealer's rooms and accounts: sub 6 asks for the
 * lists, 3 logs in and 2 registers. Replies are written as JSON fields and encoded by their
 * layout. Two records are kept per connection, the account it is logged in as and whether it has
 * received the lists. Rooms report their player counts through roomCountChanged, which stores them
 * for later lists and pushes them to the connections already listed.
 */
#include "tools/peer/dealer/DealerLoginServer.h"

#include "tools/peer/wire/Layout.h"
#include "tools/peer/wire/MessageCodec.h"

namespace peer {
namespace {

using nlohmann::json;

// The layout is dereferenced directly, so sub must be one that has a layout for main 1 towards the
// client.
void reply(TcpServer& server, int connection, int sub, const json& fields) {
  const Layout* layout = findLayout(1, sub, Direction::ToClient);
  server.send(connection, makePacket(1, static_cast<std::uint32_t>(sub), 0, MessageCodec::encode(*layout, fields)));
}

constexpr int kGameId = 1;

}  // namespace

DealerLoginServer::DealerLoginServer(std::vector<Room> rooms, std::uint16_t cameraPort, AccountBook& accounts)
    : rooms_(std::move(rooms)), cameraPort_(cameraPort), accounts_(accounts) {}

void DealerLoginServer::onPacket(TcpServer& server, int connection, const Packet& packet) {
  // Remembered for roomCountChanged, which is called by the rooms and is given no server.
  server_ = &server;
  if (packet.main != 1) return;
  if (packet.sub == 6) sendLists(server, connection);
  if (packet.sub == 3) login(server, connection, packet);
  if (packet.sub == 2) registration(server, connection, packet);
}

// Frees the account for a login from another connection and ends the count updates to this one.
void DealerLoginServer::onClose(TcpServer&, int connection) {
  loggedIn_.erase(connection);
  listed_.erase(connection);
}

void DealerLoginServer::roomCountChanged(int roomId, int onlineCount) {
  // Stored before the server check, so a count reported before the first client packet still
  // appears in the lists sent later.
  counts_[roomId] = onlineCount;
  if (!server_) return;
  for (int connection : listed_) sendCount(*server_, connection, roomId);
}

void DealerLoginServer::sendCount(TcpServer& server, int connection, int roomId) {
  // Looking up a room that has not reported yet creates its entry with a count of 0.
  reply(server, connection, 7,
        {{"_roomId", roomId}, {"_gameId", kGameId}, {"_gameType", 1}, {"_onLineCount", counts_[roomId]}});
}

void DealerLoginServer::sendLists(TcpServer& server, int connection) {
  // Games, then their rooms, then the rooms' desk configurations, then the end of the lists.
  reply(server, connection, 4, {{"gameId", kGameId}, {"gameType", 1}, {"gameName", "Tolvane"}});
  for (const Room& r : rooms_) {
    const DealerRoomSettings& s = r.settings;
    reply(server, connection, 5,
          {{"_roomId", s.roomId},
           {"_gameId", kGameId},
           {"_gameType", 1},
           {"_isRuning", 1},
           {"_isGoldRoom", s.goldRoom ? 1 : 0},
           {"_isMatchRoom", 0},
           {"_isCanWatch", 0},
           {"_roomType", s.roomType},
           {"_gameName", "Tolvane"},
           {"_roomName", s.roomName},
           {"_version", "1.0"},
           {"_serverIp", "127.0.0.1"},
           {"_serverPort", r.gamePort},
           {"_cameraIp", cameraPort_ ? "127.0.0.1" : ""},
           {"_cameraPort", cameraPort_},
           {"_deskCount", s.deskCount},
           {"_chairCount", 3},
           {"_onLineCount", counts_[s.roomId]},
           {"_maxCount", s.maxCount},
           {"_basePoint", s.basePoint},
           {"_baseRate", s.baseRate}});
  }
  for (const Room& r : rooms_) reply(server, connection, 11, {{"iRoomID", r.settings.roomId}});
  for (const Room& r : rooms_) sendCount(server, connection, r.settings.roomId);
  reply(server, connection, 6, json::object());
  // Added last, so pushed counts reach a client only after it knows the rooms they belong to.
  listed_.insert(connection);
}

// The loginResult is 0 for success, 1 for an unknown name, 2 for a wrong password and 3 when the
// account is in use on another connection. The checks run in that order, so result 3 is given only
// to someone who sent the right password.
void DealerLoginServer::login(TcpServer& server, int connection, const Packet& packet) {
  json f = MessageCodec::decode(*findLayout(1, 3, Direction::ToServer), packet.payload);
  // A payload that lacks fields gets no reply at all.
  if (f.contains("_missing")) return;
  std::string name = f["userName"];
  const DealerAccount* a = accounts_.byName(name);
  if (!a) {
    reply(server, connection, 3, {{"userName", name}, {"loginResult", 1}});
    return;
  }
  // Compared as received, with no hashing here, so the client has to send the value in the form
  // the account stores.
  if (a->passwordMd5 != f["password"].get<std::string>()) {
    reply(server, connection, 3, {{"userName", name}, {"loginResult", 2}});
    return;
  }
  for (const auto& [other, account] : loggedIn_) {
    // The connection's own entry is passed over, so a client may log in again on the same
    // connection.
    if (other != connection && account == a->userName) {
      reply(server, connection, 3, {{"userName", name}, {"loginResult", 3}});
      return;
    }
  }
  loggedIn_[connection] = a->userName;
  reply(server, connection, 3,
        {{"userId", a->userId},
         {"userName", a->userName},
         {"accId", "accId"},
         {"loginResult", 0},
         {"sex", a->sex},
         {"gold", a->gold},
         {"level", a->level},
         {"nelbChip", a->nelbChip},
         {"picType", a->picType},
         {"picUrl", a->picUrl}});
}

void DealerLoginServer::registration(TcpServer& server, int connection, const Packet& packet) {
  json f = MessageCodec::decode(*findLayout(1, 2, Direction::ToServer), packet.payload);
  if (f.contains("_missing")) return;
  // A user id of 0 tells the client that the name was empty or taken. Success does not log the
  // connection in; that still takes a 1/3 packet.
  const DealerAccount* a = accounts_.add(f["userName"], f["password"]);
  reply(server, connection, 2, {{"userId", a ? a->userId : 0}, {"userName", f["userName"]}});
}

}  // namespace peer
