#pragma once

#include <asio.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "tools/peer/dealer/AccountBook.h"
#include "tools/peer/dealer/DealerSettings.h"
#include "tools/peer/dealer/HandPlay.h"
#include "tools/peer/net/TcpServer.h"

namespace peer {

// The game server of one dealer room. Each person who logs in gets a table of their own with two
// robots: when the person sits down the robots join that table and get ready, and when all three
// are ready a hand is dealt (HandPlay). A person whose connection drops while a hand runs keeps the
// table: the hand goes on (their turns time out) and a new room login puts them back into it with
// the desk snapshot. Runs on the peer's network thread.
class DealerRoom : public ConnectionHandler {
 public:
  DealerRoom(asio::io_context& io, DealerRoomSettings room, const DealerSettings& settings, AccountBook& accounts);
  ~DealerRoom() override;

  const DealerRoomSettings& room() const { return room_; }
  // Players in the room: each person present (or away while their hand plays on) with their two robots.
  int onlineCount() const;
  // Told when onlineCount() changes (network thread).
  std::function<void(const DealerRoom&)> onCountChanged;

  void onConnect(TcpServer& server, int connection) override;
  void onPacket(TcpServer& server, int connection, const Packet& packet) override;
  void onClose(TcpServer& server, int connection) override;
  // Cancels every pending move (network thread).
  void stop();

 private:
  struct Player {
    int chrId = 0;
    std::string nikeName;
    int sex = 0;
    std::int64_t gold = 0;
    std::int64_t score = 0;
    int level = 0;
    int picType = 0;
    std::string picUrl;
    int desk = -1;
    int chair = -1;
    int status = 0;  // 0 in room, 1 seated, 2 ready, 4 connection lost, 5 playing
    int wins = 0, losses = 0, draws = 0, flees = 0;
  };
  struct Table {
    int chrId = 0;       // the person's
    int generation = 0;  // timers of an earlier table of the same person do nothing
    int connection = 0;  // 0 while the person's client is away
    bool entered = false;
    Player person;
    std::array<Player, 2> robots;
    std::optional<HandPlay> hand;
    int handStep = 0;  // moves of the running hand; a timer of an older move does nothing
    int handsPlayed = 0;
    int lastBanker = -1;
    int pot = 0;  // 镏子 carried to the next hand
    std::mt19937 rng;
    std::set<std::shared_ptr<asio::steady_timer>> timers;
  };

  void send(Table& t, int main, int sub, std::uint32_t remain, const nlohmann::json& fields);
  void sendAll(Table& t, const std::vector<Outgoing>& out);
  void later(Table& t, int ms, std::function<void(Table&)> action);
  void dropTable(int chrId);
  void countMayHaveChanged();
  nlohmann::json userInfo(const Table& t, const Player& p) const;
  void seatAction(Table& t, const Player& p, int action);

  void enter(int connection, const nlohmann::json& fields);
  void sendDesks(Table& t);
  void comeBack(Table& t);
  void sitDown(Table& t, int table, int chair, const std::string& password);
  void ready(Table& t);
  void standUp(Table& t);
  void robotsGetReady(Table& t);
  void maybeStart(Table& t);
  void startHand(Table& t);
  void drive(Table& t);
  void flakyNet(Table& t, bool handOver);
  void finishHand(Table& t);
  void abortHand(Table& t);
  void addPoints(Player& p, std::int64_t points);

  asio::io_context& io_;
  DealerRoomSettings room_;
  const DealerSettings& settings_;
  AccountBook& accounts_;
  TcpServer* server_ = nullptr;
  std::map<int, int> visits_;    // connection → the person's id (0 before the room login)
  std::map<int, Table> tables_;  // by the person's id
  std::mt19937 seeds_;
  int generations_ = 0;
  std::size_t decksDealt_ = 0;
  int lastCount_ = 0;
};

}  // namespace peer
