#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/view/common/PublicListSearch.h"
#include "app/view/common/PublicNumberText.h"
#include "app/view/common/PublicRecordCopy.h"
#include "app/view/common/PublicTimeText.h"
#include "application/model/SoundInfo.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class EventDispatcher;
}  // namespace platform

namespace app {
class RoomInfo;
}

namespace application {

// The lobby's static utilities: the shared formatting, search, copy and clean-up operations that the lobby
// has (not the module's table, sound and record ones), the lobby's own trace forms, and its three own
// operations: the login request, the version number and the sound request.
class PublicFunction : private app::PublicNumberText,
                       private app::PublicTimeText,
                       private app::PublicListSearch,
                       private app::PublicRecordCopy {
 public:
  using PublicListSearch::CheckArraySimple;
  using PublicListSearch::CheckExist;
  using PublicListSearch::ConcatArray;
  using PublicListSearch::GetArrayNum;
  using PublicListSearch::PickCookie;
  using PublicListSearch::SearchInsertPosition;
  using PublicListSearch::SearchInsertPositionFromType;
  using PublicListSearch::SearchPosition;
  using PublicListSearch::SearchPositionFromType;
  using PublicListSearch::SearchSamePos;
  using PublicNumberText::formatIntToStr;
  using PublicNumberText::getPriceName;
  using PublicNumberText::SetHtmlColor;
  using PublicNumberText::SwapColorHtmlText;
  using PublicNumberText::SwapIntToFourStr;
  using PublicNumberText::SwapIntToThreeStr;
  using PublicNumberText::SwapIntToTwoStr;
  using PublicRecordCopy::cloneArray;
  using PublicRecordCopy::CloneObject;
  using PublicRecordCopy::cloneObject;
  using PublicRecordCopy::MAX_COPY_DEPTH;
  using PublicTimeText::SwapMinute;
  using PublicTimeText::SwapTime;
  using PublicTimeText::SwapTimeExtend;

  // A new list with the same elements.
  template <class T>
  static std::vector<T> CloneArray(const std::vector<T>& list) {
    return list;
  }

  // The module's display clean-up.
  static void ClearContain(platform::DisplayObjectContainer* container);
  static void ClearContain(const std::shared_ptr<platform::DisplayObjectContainer>& container) {
    ClearContain(container.get());
  }
  // Releases unreachable memory at once, without diagnostic lines.
  static void forceGc();

  // The display text of the server's mark-up, as the module's.
  static std::string switchRichText(std::string_view text);
  static int switchBgrToRgb(int colour);
  // The text's length in 16-bit units, plus one for every unit above 0xFF.
  static unsigned getStrLen(std::string_view text);

  // Does nothing in the lobby.
  static std::vector<std::string> ShowObject(const nlohmann::json& record);
  // "ob.<field>=<value>" per field, then 26 "-". A field whose name holds "password" shows "***".
  static std::vector<std::string> traceOb(const nlohmann::json& record);
  // "roomInfo._roomId=", "roomInfo._gameId=", with full the other fields from _gameType to _taxRate (the
  // camera's too), then "roomInfo._onLineCount=" and 30 "-".
  static std::vector<std::string> traceRoomInfo(const app::RoomInfo& room, bool full = true);

  // The login request (1/3), with the busy window "登陆中" first: stores name and password in ConfigData,
  // sends the password's MD5 digest in lowercase hex (raw: the password itself, as a hosting page hands it
  // over) and raises SHOW_GLOBAL_BUSY, then SEND_DATA_HTO_SERVER, on the dispatcher.
  static void sendLogin(platform::EventDispatcher& dispatcher, const std::string& name, const std::string& password,
                        bool raw = false);
  // The version text with every "." removed, read as a decimal number: "1.0.2" gives 102, "1.2.10" 1210 (so
  // more than "1.3.1"'s 131: the parts are not weighed). Blanks around it are allowed; the empty text gives
  // 0; anything else not a number gives NaN, with which every comparison is false.
  static double verString2Number(std::string_view text);
  // Raises LIST_PLAY_VOICE with the request on the dispatcher.
  static void playSound(platform::EventDispatcher& dispatcher, const SoundInfo& request);

  static constexpr int TRACE_OB_DASHES = 26;
  static constexpr int TRACE_ROOM_DASHES = 30;
  static constexpr const char* LOGIN_BUSY_TEXT = "登陆中";
  // The login request: IDM_LOGIN, IDA_USER_LOGIN.
  static constexpr int LOGIN_COMMAND = 1;
  static constexpr int LOGIN_SUB_COMMAND = 3;
};

}  // namespace application
