#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace peer {

// One account the dealer's login server accepts.
struct DealerAccount {
  std::string userName;
  std::string passwordMd5;  // lower-case hex, as the lobby sends it
  int userId = 0;
  int sex = 1;  // 0 female
  int gold = 9720;
  int level = 3;
  int nelbChip = 50;
  int picType = 0;
  std::string picUrl;
};

// A player-created table of a room of type 2 (sent as 2/12 when a player enters).
struct DealerDesk {
  int tableId = 1;
  std::string name;
  std::string password;  // empty: anyone may sit
  int creatorId = 0;
  int baseScore = 0;
  int minPos = 10;
  bool vip = false;
};

// One Tolvane room of the list; each room has a game server of its own.
struct DealerRoomSettings {
  int roomId = 1;
  int roomType = 0;  // 0 numbered tables, 1 automatic matching, 2 player-created tables
  std::string roomName;
  std::uint16_t port = 0;
  int deskCount = 20;
  int basePoint = 100;
  int baseRate = 2;
  int maxCount = 410;
  bool goldRoom = true;           // false: a score room
  int roomMode = 0;               // of its hands: 1 and 3 play with the 镏子 pot, 2 and 3 multiply 乌胡 and 点胡
  std::vector<DealerDesk> desks;  // room type 2 only
};

struct DealerRobot {
  int chrId = 0;
  std::string nikeName;
  int sex = 0;
  int gold = 5000;
};

struct DealerSettings {
  std::vector<DealerAccount> accounts;
  std::vector<DealerRoomSettings> rooms;
  std::vector<DealerRobot> robots;      // the first two sit with the player
  bool cameraInRooms = true;            // rooms name the peer's camera server
  int robotDelayMs = 900;               // pause before each robot move, so a person can follow
  int turnTimeoutMs = 20000;            // a person's idle turn is then played for them
  int claimTimeoutMs = 20000;           // an unanswered claim prompt then counts as a pass
  std::uint32_t seed = 0;               // 0: a fresh shuffle every run
  std::vector<std::vector<int>> decks;  // stacked decks in deal order, used in turn (--deck)
  bool flakyRobots = false;             // now and then a robot's connection drops and comes back

  // The account "tester" / "tester1" (id 80358, the module's test-mode player), four rooms on
  // ports 10002 (numbered, gold), 10004 (numbered, score), 10003 (automatic), 10001
  // (player-created with password tables, the test mode's port).
  static DealerSettings defaults();
  // Fields given in the JSON replace the defaults; an account may give "password" (hashed here)
  // or "passwordMd5". Throws std::invalid_argument on a malformed file.
  static DealerSettings fromJson(const nlohmann::json& config);
  // Every room on a free port and no robot delay: for tests.
  DealerSettings forTests() const;
};

std::string md5Hex(const std::string& text);

}  // namespace peer
