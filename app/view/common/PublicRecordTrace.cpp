/*
 * Writes records as "name=value" diagnostic lines and also returns those lines. Each trace
 * function first builds its full list and then passes it to written, the one place that logs. JSON
 * records are walked by fields, whatever names they hold, while users, rooms and melds print a
 * fixed selection. A line of dashes or a closing title ends each record.
 */
#include "app/view/common/PublicRecordTrace.h"

#include <cctype>

#include "app/control/DebugLog.h"
#include "app/model/CpgData.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"

namespace app {
namespace {

// Takes the list by value and hands the same lines back, so callers can move theirs in.
std::vector<std::string> written(std::vector<std::string> lines) {
  for (const std::string& line : lines) {
    DebugLog::debug(line);
  }
  return lines;
}

// These overloads let the tables below treat bool, int and string fields alike. A string literal
// would pick the bool version, because pointer to bool is a built-in conversion and ranks above
// building a std::string; pass a std::string.
std::string text(bool value) { return value ? "true" : "false"; }
std::string text(int value) { return std::to_string(value); }
const std::string& text(const std::string& value) { return value; }

// Passwords (a desk's `szPassword`, a form's `password`) never reach a diagnostic line.
bool isSecret(std::string name) {
  // Lowercases its own copy of the name, so "szPassword" is found as well. The cast to unsigned
  // char is needed because tolower is undefined for negative char values.
  for (char& c : name) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name.find("password") != std::string::npos;
}

// Anything but an object adds no lines, so ShowObject on a list writes just its dashes. An
// object's lines come in key order, since nlohmann::json keeps its keys sorted.
void fields(std::vector<std::string>& lines, const nlohmann::json& record) {
  if (!record.is_object()) {
    return;
  }
  for (const auto& [name, value] : record.items()) {
    // The name is tested first, so a secret field's value isn't even turned into text: the line
    // reads "ob.szPassword=***", also when the password is empty.
    lines.push_back("ob." + name + "=" + (isSecret(name) ? "***" : PublicRecordTrace::valueText(value)));
  }
}

// Takes the array by reference so that N is deduced from the table; a table can gain or lose rows
// without a count to update.
template <std::size_t N>
std::vector<std::string> namedLines(const std::string& prefix, const std::pair<const char*, std::string> (&values)[N],
                                    std::size_t dashes) {
  std::vector<std::string> lines;
  for (const auto& [name, value] : values) {
    lines.push_back(prefix + name + "=" + value);
  }
  // Builds a string of that many dashes in place.
  lines.emplace_back(dashes, '-');
  return lines;
}

// Puts the comma in front of every value but the first: 1, 2, 3 gives "1,2,3", and an empty list
// gives an empty text.
std::string joined(const std::vector<int>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += (i ? "," : "") + std::to_string(values[i]);
  }
  return out;
}

}  // namespace

// dump() would put quotes around a string and escape it, so strings are taken as they are;
// numbers, lists and objects appear as JSON.
std::string PublicRecordTrace::valueText(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

std::vector<std::string> PublicRecordTrace::ShowObject(const nlohmann::json& record) {
  std::vector<std::string> lines;
  fields(lines, record);
  // The arguments are a count and a character: 27 dashes.
  lines.emplace_back(27, '-');
  return written(std::move(lines));
}

std::vector<std::string> PublicRecordTrace::traceOb(const nlohmann::json& record) {
  std::vector<std::string> lines{"-----------traceOb---------------"};
  fields(lines, record);
  lines.emplace_back("---------traceObtraceObtraceObtraceObtraceOb-----------------");
  return written(std::move(lines));
}

std::vector<std::string> PublicRecordTrace::traceUserInfo(const UserInfo& user) {
  // The rows are printed in this order, and a UserInfo field shows up only if it has a row here.
  // Score and gold come from their accessors, so their rows carry the accessor's name.
  const std::pair<const char*, std::string> values[] = {
      {"_socketIndex", text(user._socketIndex)},
      {"_chrId", text(user._chrId)},
      {"_nikeName", text(user._nikeName)},
      {"_ip", text(user._ip)},
      {"_port", text(user._port)},
      {"curScore", text(user.curScore())},
      {"curGold", text(user.curGold())},
      {"_exp", text(user._exp)},
      {"_isFamale", text(user._isFamale)},
      {"_member", text(user._member)},
      {"_logoId", text(user._logoId)},
      {"_picType", text(user._picType)},
      {"_capTure", text(user._capTure)},
      {"_level", text(user._level)},
      {"_desk", text(user._desk)},
      {"_btPlayOrd", text(user._btPlayOrd)},
      {"_statue", text(user._statue)},
      {"_isNetCut", text(user._isNetCut)},
      {"_isCanWatch", text(user._isCanWatch)},
      {"_winCount", text(user._winCount)},
      {"_lostCount", text(user._lostCount)},
      {"_dogFall", text(user._dogFall)},
      {"_escCount", text(user._escCount)},
      {"_logonTime", text(user._logonTime)},
  };
  return written(namedLines("userInfo.", values, 34));
}

std::vector<std::string> PublicRecordTrace::traceRoomInfo(const RoomInfo& room) {
  // Each value becomes text while the table is built, so the lines show the room as it was at that
  // moment. A new field needs its own row.
  const std::pair<const char*, std::string> values[] = {
      {"_roomId", text(room._roomId)},           {"_gameId", text(room._gameId)},
      {"_gameType", text(room._gameType)},       {"_roomType", text(room._roomType)},
      {"_isRuning", text(room._isRuning)},       {"_isGoldRoom", text(room._isGoldRoom)},
      {"_isMatchRoom", text(room._isMatchRoom)}, {"_isCanWatch", text(room._isCanWatch)},
      {"_gameName", text(room._gameName)},       {"_roomName", text(room._roomName)},
      {"_roomName2", text(room._roomName2)},     {"_matchTable", text(room._matchTable)},
      {"_version", text(room._version)},         {"_serverIp", text(room._serverIp)},
      {"_serverPort", text(room._serverPort)},   {"_deskCount", text(room._deskCount)},
      {"_chairCount", text(room._chairCount)},   {"_onLineCount", text(room._onLineCount)},
      {"_maxCount", text(room._maxCount)},       {"_basePoint", text(room._basePoint)},
      {"_baseRate", text(room._baseRate)},       {"_powerType", text(room._powerType)},
      {"_taxRate", text(room._taxRate)},
  };
  return written(namedLines("roomInfo.", values, 30));
}

std::vector<std::string> PublicRecordTrace::traceCpgData(const CpgData& meld) {
  // The card list is put on one line by joined, for example "cpgData._cardArr=1,2,3".
  return written({"cpgData._cardType=" + text(meld._cardType), "cpgData._cardArr=" + joined(meld._cardArr),
                  "cpgData._firstCard=" + text(meld._firstCard), "cpgData._huXi=" + text(meld._huXi),
                  std::string(17, '-')});
}

}  // namespace app
