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
  bool goldRoom = true;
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
  std::vector<DealerRobot> robots;  // the first two sit with the player
  bool cameraInRooms = true;        // rooms name the peer's camera server
  int robotDelayMs = 900;           // pause before each robot move, so a person can follow
  int turnTimeoutMs = 20000;        // a person's idle turn is then played for them
  int claimTimeoutMs = 20000;       // an unanswered claim prompt then counts as a pass
  std::uint32_t seed = 0;           // 0: a fresh shuffle every run

  // The account "tester" / "tester1" (id 80358, the module's test-mode player), three rooms on
  // ports 10002 (numbered), 10003 (automatic), 10001 (player-created, the test mode's port).
  static DealerSettings defaults();
  // Fields given in the JSON replace the defaults; an account may give "password" (hashed here)
  // or "passwordMd5". Throws std::invalid_argument on a malformed file.
  static DealerSettings fromJson(const nlohmann::json& config);
  // Every room on a free port and no robot delay: for tests.
  DealerSettings forTests() const;
};

std::string md5Hex(const std::string& text);

}  // namespace peer
