#pragma once

#include <asio.hpp>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include "tools/peer/dealer/AccountBook.h"
#include "tools/peer/dealer/DealerSettings.h"
#include "tools/peer/dealer/HandPlay.h"
#include "tools/peer/net/TcpServer.h"

namespace peer {

// The game server of one dealer room. Every client connection is a visit of its own: the person
// and two robots; when the person sits down the robots join that table and get ready, and when
// all three are ready a hand is dealt (HandPlay). Runs on the peer's network thread.
class DealerRoom : public ConnectionHandler {
 public:
  DealerRoom(asio::io_context& io, DealerRoomSettings room, const DealerSettings& settings, AccountBook& accounts);
  ~DealerRoom() override;

  const DealerRoomSettings& room() const { return room_; }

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
    int gold = 0;
    int score = 0;
    int level = 0;
    int picType = 0;
    std::string picUrl;
    int desk = -1;
    int chair = -1;
    int status = 0;  // 0 in room, 1 seated, 2 ready, 5 playing
    int wins = 0, losses = 0, draws = 0, flees = 0;
  };
  struct Visit {
    int connection = 0;
    bool entered = false;
    Player person;
    std::array<Player, 2> robots;
    std::optional<HandPlay> hand;
    int handStep = 0;  // moves of the running hand; a timer of an older move does nothing
    int handsPlayed = 0;
    int lastBanker = -1;
    std::mt19937 rng;
    std::set<std::shared_ptr<asio::steady_timer>> timers;
  };

  void send(Visit& v, int main, int sub, std::uint32_t remain, const nlohmann::json& fields);
  void sendAll(Visit& v, const std::vector<Outgoing>& out);
  void later(Visit& v, int ms, std::function<void(Visit&)> action);
  nlohmann::json userInfo(const Visit& v, const Player& p) const;
  void seatAction(Visit& v, const Player& p, int action);

  void enter(Visit& v, const nlohmann::json& fields);
  void sitDown(Visit& v, int table, int chair);
  void ready(Visit& v);
  void standUp(Visit& v);
  void robotsGetReady(Visit& v);
  void maybeStart(Visit& v);
  void startHand(Visit& v);
  void drive(Visit& v);
  void finishHand(Visit& v);
  void abortHand(Visit& v);

  asio::io_context& io_;
  DealerRoomSettings room_;
  const DealerSettings& settings_;
  AccountBook& accounts_;
  TcpServer* server_ = nullptr;
  std::map<int, Visit> visits_;
  std::mt19937 seeds_;
};

}  // namespace peer
