/*
 * Holds the lobby's own utilities, mostly thin calls to the shared module with the lobby's
 * settings filled in. The trace functions build their lines first, then write them to the log and
 * return the same lines to the caller. sendLogin and playSound send nothing themselves: they raise
 * events on the dispatcher they are given, so something must be listening there. sendLogin also
 * leaves the name and password in ConfigData.
 */
#include "application/view/common/PublicFunction.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/event/EventData.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/RoomInfo.h"
#include "app/view/common/DisplayClear.h"
#include "app/view/common/RichTextSwitch.h"
#include "application/VantorGameSettings.h"
#include "application/control/DeferredRelease.h"
#include "application/control/LobbyLog.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "platform/codec/Md5.h"

namespace application {
namespace {

// Passwords never reach a diagnostic line.
bool isSecret(std::string name) {
  // Lower case makes "_registPassword" match too. The cast to unsigned char is needed because
  // tolower is undefined for negative char values.
  for (char& c : name) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name.find("password") != std::string::npos;
}

std::string valueText(const nlohmann::json& value) {
  // dump would put quotes around a string, so strings are taken as they are; numbers, lists and
  // objects use their JSON form.
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// Without this overload a bool would turn into an int and be written as 1 or 0. A string literal
// would also land here, since a pointer converts to bool before it converts to std::string.
std::string text(bool value) { return value ? "true" : "false"; }
std::string text(int value) { return std::to_string(value); }
// Returns the argument itself, so the result must be copied before that string goes away.
const std::string& text(const std::string& value) { return value; }

std::vector<std::string> written(std::vector<std::string> lines) {
  for (const auto& line : lines) {
    LobbyLog::line(line);
  }
  return lines;
}

// Compares with the six blank characters directly, so the locale has no say.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

void PublicFunction::ClearContain(platform::DisplayObjectContainer* container) { app::DisplayClear::clear(container); }

void PublicFunction::forceGc() { DeferredRelease::collect(); }

std::string PublicFunction::switchRichText(std::string_view text) {
  std::string result = app::RichTextSwitch::convert(text, VantorGameSettings::current().websiteDomain);
  LobbyLog::line("完全替换完毕后，str=" + result);
  return result;
}

int PublicFunction::switchBgrToRgb(int colour) { return app::RichTextSwitch::switchBgrToRgb(colour); }

unsigned PublicFunction::getStrLen(std::string_view text) { return PublicNumberText::getStrLen(text); }

std::vector<std::string> PublicFunction::ShowObject(const nlohmann::json&) { return {}; }

std::vector<std::string> PublicFunction::traceOb(const nlohmann::json& record) {
  std::vector<std::string> lines;
  // A value that is not an object has no fields to name and gives the dashes alone.
  if (record.is_object()) {
    for (const auto& [name, value] : record.items()) {
      lines.push_back("ob." + name + "=" + (isSecret(name) ? "***" : valueText(value)));
    }
  }
  lines.emplace_back(TRACE_OB_DASHES, '-');
  return written(std::move(lines));
}

std::vector<std::string> PublicFunction::traceRoomInfo(const app::RoomInfo& room, bool full) {
  std::vector<std::pair<const char*, std::string>> values = {{"_roomId", text(room._roomId)},
                                                             {"_gameId", text(room._gameId)}};
  // The full form gives 25 lines: two ids, 21 more fields, the online count and the dashes. The
  // short form gives 4.
  if (full) {
    const std::pair<const char*, std::string> more[] = {
        {"_gameType", text(room._gameType)},     {"_isRuning", text(room._isRuning)},
        {"_isGoldRoom", text(room._isGoldRoom)}, {"_isMatchRoom", text(room._isMatchRoom)},
        {"_isCanWatch", text(room._isCanWatch)}, {"_gameName", text(room._gameName)},
        {"_roomName", text(room._roomName)},     {"_roomName2", text(room._roomName2)},
        {"_matchTable", text(room._matchTable)}, {"_version", text(room._version)},
        {"_serverIp", text(room._serverIp)},     {"_serverPort", text(room._serverPort)},
        {"_cameraIp", text(room._cameraIp)},     {"_cameraPort", text(room._cameraPort)},
        {"_deskCount", text(room._deskCount)},   {"_chairCount", text(room._chairCount)},
        {"_maxCount", text(room._maxCount)},     {"_basePoint", text(room._basePoint)},
        {"_baseRate", text(room._baseRate)},     {"_powerType", text(room._powerType)},
        {"_taxRate", text(room._taxRate)},
    };
    values.insert(values.end(), std::begin(more), std::end(more));
  }
  // Added after the optional block so that the count stays the last field in both forms.
  values.emplace_back("_onLineCount", text(room._onLineCount));
  std::vector<std::string> lines;
  for (const auto& [name, value] : values) {
    lines.push_back(std::string("roomInfo.") + name + "=" + value);
  }
  lines.emplace_back(TRACE_ROOM_DASHES, '-');
  return written(std::move(lines));
}

void PublicFunction::sendLogin(platform::EventDispatcher& dispatcher, const std::string& name,
                               const std::string& password, bool raw) {
  const auto config = ConfigData::instance();
  config->_loginNikeName = name;
  config->_loginPassword = password;
  using app::SendItem;
  LobbySendRequest request;
  request.type = "login";
  request.command = LOGIN_COMMAND;
  request.subCommand = LOGIN_SUB_COMMAND;
  // The items carry no names, so their order is the message's layout: these four, eight zeros,
  // then one empty text, 13 in all.
  request.sendData = {
      SendItem::longValue(0),
      SendItem::tchar(name, 20),
      SendItem::tchar("accId", 20),
      SendItem::tchar(raw ? password : platform::md5Hex(password), 36),
  };
  for (int field = 0; field < 8; ++field) {
    request.sendData.push_back(SendItem::longValue(0));
  }
  request.sendData.push_back(SendItem::tchar("", 100));
  // Raised before the request, so that whatever the sending sets off at once finds the busy window
  // already asked for.
  app::raise(dispatcher, Events::SHOW_GLOBAL_BUSY, app::AlertData{LOGIN_BUSY_TEXT});
  app::raise(dispatcher, Events::SEND_DATA_HTO_SERVER, std::move(request));
}

double PublicFunction::verString2Number(std::string_view version) {
  std::string digits;
  for (const char c : version) {
    if (c != '.') {
      digits += c;
    }
  }
  // Blanks are trimmed after the dots are gone, and only at the ends: " 1.2 " gives 12, while "1
  // .2" keeps its inner blank and ends as NaN.
  std::size_t begin = 0;
  std::size_t end = digits.size();
  while (begin < end && isBlank(digits[begin])) {
    ++begin;
  }
  while (end > begin && isBlank(digits[end - 1])) {
    --end;
  }
  // Reached by the empty text, by blanks and by dots alone, such as "..".
  if (begin == end) {
    return 0;
  }
  const char* first = digits.data() + begin;
  const char* last = digits.data() + end;
  // The sign is read by hand because from_chars does not accept a leading "+". A second sign, as
  // in "+-5", then fails the digit test below.
  bool negative = false;
  if (*first == '+' || *first == '-') {
    negative = *first == '-';
    ++first;
  }
  // Only digits and an exponent: no "inf", "nan" or hexadecimal forms.
  if (first == last || !std::isdigit(static_cast<unsigned char>(*first))) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  double value = 0;
  const auto [stop, error] = std::from_chars(first, last, value, std::chars_format::general);
  // Parsing has to use up the whole text: "1.0b" becomes "10b", stops at the "b" and gives NaN,
  // while "1e3" gives 1000.
  if (stop != last || (error != std::errc() && error != std::errc::result_out_of_range)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  // from_chars leaves value unchanged on this error, so it is set here: "1e999" becomes infinity,
  // and "-1e999" minus infinity through the sign below.
  if (error == std::errc::result_out_of_range) {
    value = std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

void PublicFunction::playSound(platform::EventDispatcher& dispatcher, const SoundInfo& request) {
  app::raise(dispatcher, Events::LIST_PLAY_VOICE, app::PlayVoiceData{request});
}

}  // namespace application
