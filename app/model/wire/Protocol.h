/*
 * Numbers the messages by a main command and a sub command below it. Sub command values repeat
 * between main commands, so a sub command identifies a message only together with its main
 * command: 1 is IDA_CHECK_VERSION under IDM_LOGIN but IDA_ENTER_ROOM under IDM_ROOM. Protocol
 * inherits the shared numbers, so both sets can be named through it.
 */
#pragma once

namespace app {

// Command numbers both programs share: main commands (IDM_) and their sub commands.
struct SharedProtocol {
  static constexpr int IDM_LOGIN = 1;
  static constexpr int IDA_CHECK_VERSION = 1;
  static constexpr int IDA_USER_REGISTER = 2;
  static constexpr int IDA_USER_LOGIN = 3;
  static constexpr int IDA_GAME_INFO = 4;
  static constexpr int IDA_ROOM_INFO = 5;
  static constexpr int IDA_UPDATE_LIST = 6;
  static constexpr int IDA_ONLINE_COUNT = 7;
  static constexpr int IDA_SYS_LOGIN = 8;
  static constexpr int IDA_SYS_ONLINE = 9;

  static constexpr int IDM_ROOM = 2;
  static constexpr int IDA_ENTER_ROOM = 1;
  static constexpr int IDA_USER_INFO = 2;
  static constexpr int IDA_USER_ACTION = 3;
  static constexpr int IDA_ROOM_ERROR = 4;
  static constexpr int IDA_LEAVE_ROOM = 5;
  static constexpr int IDA_GAME_START = 6;
  static constexpr int IDA_GAME_OVER = 7;
  static constexpr int IDA_RECORD_RESULT = 8;
  static constexpr int IDA_ROOM_TALK = 9;
  static constexpr int IDA_USER_MEDIA = 10;
  static constexpr int IDA_USE_PROP = 11;

  static constexpr int IDM_DESK = 3;
  static constexpr int IDA_GAME_DATA = 1;
  static constexpr int IDA_TALK = 2;
  static constexpr int IDA_CAPTURE_DATA = 255;

  // Its sub commands are listed in FightProtocol.
  static constexpr int IDM_GAME = 4;

  static constexpr int IDM_NEWS = 5;
  static constexpr int IDA_BROADCAST_NEWS = 1;
  static constexpr int IDA_GAME_NEWS = 2;
  static constexpr int IDA_ROOM_NEWS = 3;
};

// The module's command numbers: the shared ones and the room's table messages.
struct Protocol : SharedProtocol {
  // Numbering goes on after IDA_USE_PROP (11), so these do not collide with the inherited room sub
  // commands.
  static constexpr int IDA_USER_CREATE_TABLE = 12;
  static constexpr int IDA_USER_MODIFY_TABLE = 13;
  static constexpr int MSG_DELETE_TABLE = 14;
  static constexpr int ACTION_AUTO_BACK = 15;
  // Equals ASS_SH_OUT_CARD of FightProtocol, so the number alone does not tell the two apart.
  static constexpr int IDA_TOO_LONG_TIME = 110;
};

}  // namespace app
