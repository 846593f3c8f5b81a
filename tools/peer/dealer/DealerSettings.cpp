#include "tools/peer/dealer/DealerSettings.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace peer {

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

DealerSettings DealerSettings::defaults() {
  DealerSettings s;
  DealerAccount a;
  a.userName = "tester";
  a.passwordMd5 = md5Hex("tester1");
  a.userId = 80358;
  s.accounts.push_back(a);
  s.rooms = {
      DealerRoomSettings{1, 0, "金币房间", 10002, 20, 100, 2, 410, true},
      DealerRoomSettings{2, 1, "快速匹配", 10003, 20, 100, 2, 410, true},
      DealerRoomSettings{3, 2, "自建房间", 10001, 120, 0, 2, 410, true},
  };
  s.robots = {DealerRobot{1001, "lisi", 0, 5000}, DealerRobot{1002, "wangwu", 1, 5000}};
  return s;
}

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
      s.accounts.clear();
      for (const auto& a : j["accounts"]) {
        DealerAccount acc;
        acc.userName = a.at("userName").get<std::string>();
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
    if (s.robots.size() < 2) throw std::invalid_argument("the dealer needs two robots");
    s.cameraInRooms = j.value("cameraInRooms", s.cameraInRooms);
    s.robotDelayMs = j.value("robotDelayMs", s.robotDelayMs);
    s.turnTimeoutMs = j.value("turnTimeoutMs", s.turnTimeoutMs);
    s.claimTimeoutMs = j.value("claimTimeoutMs", s.claimTimeoutMs);
    s.seed = j.value("seed", s.seed);
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(std::string("dealer settings: ") + e.what());
  }
  return s;
}

}  // namespace peer
