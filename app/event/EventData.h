#pragma once

#include <memory>
#include <string>

#include "app/model/SoundInfo.h"

namespace app {

class UserInfo;
struct SocketData;

// The data records of the module's events, one per event type (SEND_DATA_TO_SERVER carries SendRequest).

// LOAD_PROGRESS
struct LoadProgressData {
  double percent = 0;
};

// LOAD_ERROR: the package that could not be loaded.
struct LoadErrorData {
  std::string url;
};

// CONNECT_STATES: type "start", "success" or "error" (with the reason shown to the player).
struct ConnectStatesData {
  std::string type;
  std::string reason;
};

// GET_DATA_FROM_SERVER and GET_SOCKET_DATA_COMPLETE
struct SocketDataEventData {
  std::shared_ptr<SocketData> socketData;
};

// PLAY_VOICE
struct PlayVoiceData {
  SoundInfo soundInfo;
};

// CHANGE_VOICE: type "switch" applies the switches; any other type applies the volume of voiceType (0 music,
// anything else effects).
struct ChangeVoiceData {
  std::string type;
  int voiceType = 0;
};

// CHECK_PASS: the table and chair the table dialog is opened for.
struct TableCheckPassData {
  int chairIndex = 0;
  int index = 0;
};

// UPDATE_USER_INFO: the own record after a score update, for the host.
struct UserInfoData {
  std::shared_ptr<UserInfo> user;
};

// REQUEST_GLOBAL_WINDOW
struct GlobalWindowData {
  std::string value;
};

// OPERTE_OUT_CARD: "outCard", "eat", "tuoGuan" or "cancelTuoGuan".
struct OperateOutCardData {
  std::string type;
};

// SHOW_BTN: type "out", shown and enabled.
struct ShowBtnData {
  std::string type;
  bool isShow = false;
  bool isEnable = true;
};

// DEBUG_SEND_BUG: the text of an automatic problem report.
struct DebugBugData {
  std::string value;
};

// GET_CARD_COMPLETE: false after each dealt card, true after each sort.
struct GetCardCompleteData {
  bool value = false;
};

// MOVIE_COMPLETE: type "start" (the banner landed) or "getCard" (a flight ended, with its player and card).
struct MovieCompleteData {
  std::string type;
  int chrId = 0;
  int cardId = 0;
};

// BAR_CHANGE: where the thumb stands in its travel, from 0 (top) to 1 (bottom).
struct BarChangeData {
  double per = 0;
};

// SEND_PRI_MSG: the addressee and the line.
struct PrivateMessageData {
  std::string target;
  std::string sendStr;
};

}  // namespace app
