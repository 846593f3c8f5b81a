#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

class RoomInfo;
class UserInfo;
struct CpgData;

// Diagnostic dumps of records. Each writes its lines through DebugLog and returns them.
class PublicRecordTrace {
 public:
  // "ob.<field>=<value>" per field, then 27 "-". A field whose name holds "password" shows "***".
  static std::vector<std::string> ShowObject(const nlohmann::json& record);
  // The same between "-----------traceOb---------------" and its closing line.
  static std::vector<std::string> traceOb(const nlohmann::json& record);
  // "userInfo.<field>=<value>" for the 24 fields of the player record, then 34 "-".
  static std::vector<std::string> traceUserInfo(const UserInfo& user);
  // "roomInfo.<field>=<value>" from `_roomId` to `_taxRate` without the camera, then 30 "-".
  static std::vector<std::string> traceRoomInfo(const RoomInfo& room);
  static std::vector<std::string> traceCpgData(const CpgData& meld);

  // A value as a dump shows it: a text as it is, anything else as JSON.
  static std::string valueText(const nlohmann::json& value);
};

}  // namespace app
