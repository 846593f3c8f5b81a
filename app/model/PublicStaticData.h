/*
 * Holds the fixed numbers and names that the module's code compares against, grouped by prefix,
 * with each group numbered on its own.
 */
#pragma once

namespace app {

// Constant codes of the module: seat actions, player statuses, room types, screen and folders.
struct PublicStaticData {
  static constexpr int ACTION_NONE = 0;
  static constexpr int ACTION_SIT_DOWN = 1;
  static constexpr int ACTION_STAND_UP = 2;
  static constexpr int ACTION_WATCH = 3;
  static constexpr int ACTION_READY = 4;
  static constexpr int ACTION_NET_CUT = 5;
  static constexpr int ACTION_RE_ENTER = 6;
  static constexpr int ACTION_TICK = 7;
  static constexpr int ACTION_AUTO_SITDOWN = 8;

  // Statuses are not action codes: ready is action 4 but status 2, so the two must not be
  // compared.
  static constexpr int USER_STATE_NONE = 0;
  static constexpr int USER_STATE_SIT = 1;
  static constexpr int USER_STATE_READY = 2;
  static constexpr int USER_STATE_WATCH = 3;
  static constexpr int USER_STATE_CUT = 4;
  static constexpr int USER_STATE_PLAY = 5;

  // RoomInfo adds and edits player-created desks only when the room's type is ROOM_TYPE_VIP.
  static constexpr int ROOM_TYPE_NOR = 0;
  static constexpr int ROOM_TYPE_AUTO = 1;
  static constexpr int ROOM_TYPE_VIP = 2;

  static constexpr int STAGE_W = 1920;
  static constexpr int STAGE_FIGHT_W = 1920;
  static constexpr int STAGE_H = 1080;

  static constexpr const char* ADD_PARENT = "gameResource";
  static constexpr const char* ADD_GAME = "kov";

  // Same numbering as SoundInfo::_needStopType: nothing, every sound, music, effects.
  static constexpr int STOP_VOICE_0 = 0;
  static constexpr int STOP_VOICE_1 = 1;
  static constexpr int STOP_VOICE_2 = 2;
  static constexpr int STOP_VOICE_3 = 3;
};

}  // namespace app
