/*
 * Builds the dealer's configuration, either the built-in one or that one with parts replaced from
 * JSON. fromJson starts from defaults(), swaps in the lists and values it finds, and checks ranges
 * as it goes. Errors of the JSON library are turned into std::invalid_argument, so a caller has
 * one exception type to expect for a bad file. Default and configured passwords given in plain
 * text pass through md5Hex before they are stored.
 */
#include "tools/peer/dealer/DealerSettings.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "tools/peer/dealer/Deck.h"

namespace peer {

// Writes the high half of a byte first, so 0x0f becomes "0f"; the 16 bytes of an MD5 digest give
// 32 characters.
std::string md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 15]);
  }
  return out;
}

namespace {

// The player-created room's tables: open ones, one locked by a robot, one locked by the tester.
std::vector<DealerDesk> defaultDesks() {
  // Values follow the member order of DealerDesk: id, name, password, creator, base score, minPos,
  // vip. The creators are the default robots 1001 and 1002 and the default account 80358.
  return {
      DealerDesk{1, "欢乐桌", "", 1001, 2, 10, false},
      DealerDesk{2, "密码桌", "1234", 1002, 2, 10, false},
      DealerDesk{3, "贵宾桌", "", 1001, 5, 20, true},
      DealerDesk{4, "我的桌", "8888", 80358, 2, 10, false},
  };
}

// Only tableId is required; a missing one throws a JSON exception that fromJson converts.
// baseScore and minPos fall back to the values in the struct.
DealerDesk deskFromJson(const nlohmann::json& d) {
  DealerDesk desk;
  desk.tableId = d.at("tableId").get<int>();
  desk.name = d.value("name", std::string("Tolvane"));
  desk.password = d.value("password", std::string());
  desk.creatorId = d.value("creatorId", 0);
  desk.baseScore = d.value("baseScore", desk.baseScore);
  desk.minPos = d.value("minPos", desk.minPos);
  desk.vip = d.value("vip", false);
  if (desk.tableId <= 0) throw std::invalid_argument("a desk's tableId must be above 0");
  return desk;
}

}  // namespace

DealerSettings DealerSettings::defaults() {
  DealerSettings s;
  DealerAccount a;
  a.userName = "tester";
  a.passwordMd5 = md5Hex("tester1");
  a.userId = 80358;
  s.accounts.push_back(a);
  // Filled by position, so a member added in the middle of DealerRoomSettings shifts what follows
  // it here.
  s.rooms = {
      DealerRoomSettings{1, 0, "金币房间", 10002, 20, 100, 2, 410, true, 1, {}},
      DealerRoomSettings{4, 0, "积分房间", 10004, 20, 100, 2, 410, false, 3, {}},
      DealerRoomSettings{2, 1, "快速匹配", 10003, 20, 100, 2, 410, true, 0, {}},
      DealerRoomSettings{3, 2, "自建房间", 10001, 120, 0, 2, 410, true, 2, defaultDesks()},
  };
  s.robots = {DealerRobot{1001, "lisi", 0, 5000}, DealerRobot{1002, "wangwu", 1, 5000}};
  return s;
}

// Works on a copy and leaves the turn and claim timeouts as they were. Port 0 lets the system pick
// a free one.
DealerSettings DealerSettings::forTests() const {
  DealerSettings s = *this;
  for (DealerRoomSettings& r : s.rooms) r.port = 0;
  s.robotDelayMs = 0;
  return s;
}

DealerSettings DealerSettings::fromJson(const nlohmann::json& j) {
  DealerSettings s = defaults();
  try {
    if (j.contains("accounts")) {
      // A list in the file replaces the default list as a whole: naming one account removes
      // "tester".
      s.accounts.clear();
      for (const auto& a : j["accounts"]) {
        DealerAccount acc;
        acc.userName = a.at("userName").get<std::string>();
        // passwordMd5 wins when both are given; the plain password is required only without it.
        acc.passwordMd5 = a.contains("passwordMd5") ? a["passwordMd5"].get<std::string>()
                                                    : md5Hex(a.at("password").get<std::string>());
        acc.userId = a.at("userId").get<int>();
        acc.sex = a.value("sex", acc.sex);
        acc.gold = a.value("gold", acc.gold);
        acc.level = a.value("level", acc.level);
        acc.nelbChip = a.value("nelbChip", acc.nelbChip);
        acc.picType = a.value("picType", acc.picType);
        acc.picUrl = a.value("picUrl", acc.picUrl);
        s.accounts.push_back(acc);
      }
    }
    if (j.contains("rooms")) {
      s.rooms.clear();
      for (const auto& r : j["rooms"]) {
        DealerRoomSettings room;
        room.roomId = r.at("roomId").get<int>();
        room.roomType = r.at("roomType").get<int>();
        room.roomName = r.value("roomName", std::string("Tolvane"));
        room.port = r.at("port").get<std::uint16_t>();
        room.deskCount = r.value("deskCount", room.deskCount);
        room.basePoint = r.value("basePoint", room.basePoint);
        room.baseRate = r.value("baseRate", room.baseRate);
        room.maxCount = r.value("maxCount", room.maxCount);
        room.goldRoom = r.value("goldRoom", room.goldRoom);
        room.roomMode = r.value("roomMode", room.roomMode);
        if (room.roomMode < 0 || room.roomMode > 3) throw std::invalid_argument("roomMode must be 0 to 3");
        // Just a missing "desks" key brings the default tables. An empty list stays empty, and a
        // room of type 2 then has no table to sit at.
        if (r.contains("desks")) {
          for (const auto& d : r["desks"]) room.desks.push_back(deskFromJson(d));
        } else if (room.roomType == 2) {
          room.desks = defaultDesks();
        }
        if (room.roomType < 0 || room.roomType > 2) throw std::invalid_argument("roomType must be 0, 1 or 2");
        s.rooms.push_back(room);
      }
    }
    if (j.contains("robots")) {
      s.robots.clear();
      for (const auto& r : j["robots"]) {
        s.robots.push_back(DealerRobot{r.at("chrId").get<int>(), r.at("nikeName").get<std::string>(), r.value("sex", 0),
                                       r.value("gold", 5000)});
      }
    }
    // Checked after the list may have been replaced, because DealerRoom::enter reads robots[0] and
    // robots[1] without looking at the size. Further robots are accepted but not seated.
    if (s.robots.size() < 2) throw std::invalid_argument("the dealer needs two robots");
    s.cameraInRooms = j.value("cameraInRooms", s.cameraInRooms);
    s.robotDelayMs = j.value("robotDelayMs", s.robotDelayMs);
    s.turnTimeoutMs = j.value("turnTimeoutMs", s.turnTimeoutMs);
    s.claimTimeoutMs = j.value("claimTimeoutMs", s.claimTimeoutMs);
    s.seed = j.value("seed", s.seed);
    s.flakyRobots = j.value("flakyRobots", s.flakyRobots);
    // Throws std::invalid_argument itself for a deck that is not whole; that passes the handler
    // below unchanged.
    if (j.contains("decks")) s.decks = Deck::decksFromJson(j["decks"]);
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(std::string("dealer settings: ") + e.what());
  }
  return s;
}

}  // namespace peer
