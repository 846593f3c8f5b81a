#pragma once

#include <cstddef>

namespace app {

// The constants of the card table: meld, animation and action codes, fan slots, game and table states,
// room modes, and the numbers of the game.
struct FightStaticData {
  static constexpr int ALL_CARD_NUM = 80;

  // Meld types: the type of a wire group, the _cardType of a CpgData.
  static constexpr int TYPE_NONE = 0;
  static constexpr int TYPE_DUI = 1;
  static constexpr int TYPE_SHUN = 2;
  static constexpr int TYPE_SHUN_CHI = 3;
  static constexpr int TYPE_KE = 4;
  static constexpr int TYPE_KE_PENG = 5;
  static constexpr int TYPE_BU = 6;
  static constexpr int TYPE_KE_BU = 7;
  static constexpr int TYPE_TURN = 8;

  static constexpr int ANIMATION_NONE = 0;
  static constexpr int ANIMATION_START = 1;
  static constexpr int ANIMATION_GET_CARD = 2;
  static constexpr int ANIMATION_OUT_CARD = 3;
  static constexpr int ANIMATION_BACK_CARD = 4;
  static constexpr int ANIMATION_CHI = 5;
  static constexpr int ANIMATION_PENG = 6;
  static constexpr int ANIMATION_KE = 7;
  static constexpr int ANIMATION_ZHAO = 8;

  // Bits of a claim prompt's iAction, and the codes of a claim answer.
  static constexpr int ACTION_TYPE_NONE = 0;
  static constexpr int ACTION_CHI = 1;
  static constexpr int ACTION_PENG = 2;
  static constexpr int ACTION_KE = 4;
  static constexpr int ACTION_ZHAO_MING = 8;
  static constexpr int ACTION_ZHAO_BU = 16;
  static constexpr int ACTION_ZHAO_AN = 32;
  static constexpr int ACTION_FU = 64;
  static constexpr int ACTION_GIVE_UP = 128;

  // Declared beside the action bits; prompts are read with the action bits.
  static constexpr int QUESTEAT_Eat = 1;
  static constexpr int QUESTEAT_PENG = 2;
  static constexpr int QUESTEAT_Hu = 4;
  static constexpr int QUESTEAT_STARTHU = 8;

  // Fan slots: indices into the xi values of a hand's result.
  static constexpr int _Hu_zszt = 0;
  static constexpr int _Hu_3cy = 1;
  static constexpr int _Hu_2cy = 2;
  static constexpr int _Hu_z8pt = 3;
  static constexpr int _Hu_zsz = 4;
  static constexpr int _Hu_j8pt = 5;
  static constexpr int _Hu_DaZi = 6;
  static constexpr int _Hu_XiaoZi = 7;
  static constexpr int _Hu_1cy = 8;
  static constexpr int _Hu_wd = 9;
  static constexpr int _Hu_zmzt = 10;
  static constexpr int _Hu_3lz = 11;
  static constexpr int _Hu_dzh = 12;
  static constexpr int _Hu_myh = 13;
  static constexpr int _Hu_zmz = 14;
  static constexpr int _Hu_wh = 15;
  static constexpr int _Hu_dh = 16;
  static constexpr int _Hu_zh = 17;
  static constexpr int _Hu_bkb = 18;
  static constexpr int _Hu_dd = 19;
  static constexpr int _Hu_hd = 20;
  static constexpr int _Hu_hh = 21;
  static constexpr int _Hu_yh = 22;
  // Has no slot on the wire.
  static constexpr int _Hu_4lz = 23;
  static constexpr std::size_t FAN_SLOT_NUM = 23;

  static constexpr int GAME_STATUS_QUEUE = -1;
  static constexpr int GAME_STATUS_0 = 0;
  static constexpr int GAME_STATUS_1 = 1;
  static constexpr int GAME_STATUS_2 = 2;
  static constexpr int GAME_STATUS_5 = 5;
  static constexpr int GAME_STATUS_6 = 6;

  // The gameState of a desk snapshot.
  static constexpr int KOV_WAIT_BEGIN = 0;
  static constexpr int KOV_OUT_CARD = 1;
  static constexpr int KOV_WAIT_ACTION = 2;
  static constexpr int KOV_WAIT_ANIMATION = 3;

  static constexpr int ROOM_MODE_0 = 0;
  static constexpr int ROOM_MODE_1 = 1;
  static constexpr int ROOM_MODE_2 = 2;
  static constexpr int ROOM_MODE_3 = 3;

  // Types of a room error.
  static constexpr int ERROR_NONE = 0;
  static constexpr int ERROR_ROOM_FULL = 1;
  static constexpr int ERROR_USED_ID = 2;
  static constexpr int ERROR_CANA_SIT = 3;
  static constexpr int ERROR_CANA_LEFT = 4;
  static constexpr int ERROR_NOT_MONEY = 5;

  static constexpr int TALK_TYPE_USER = 0;
  static constexpr int TALK_TYPE_NORMAL = 1;
  static constexpr int TALK_TYPE_SYSTEM = 2;
  static constexpr int TALK_TYPE_NEWS = 3;
  static constexpr int TALK_TYPE_INFORM = 4;

  // Screen positions of the seats.
  static constexpr int USER_POS_D = 0;
  static constexpr int USER_POS_UR = 1;
  static constexpr int USER_POS_UL = 2;

  static constexpr int COUNT_TIME_NUM = 14;
  static constexpr int END_DELAY = 3000;
  static constexpr int EVERY_CARD_NUM = 19;
  static constexpr int EVERY_TABLE_NUM = 3;
  static constexpr const char* TALK_HU = "15";
  static constexpr const char* TALK_NULL = "null";

  // The room modes that show the 镏子 counter.
  static constexpr bool showsLiuZi(int roomMode) { return roomMode == ROOM_MODE_1 || roomMode == ROOM_MODE_3; }
  // Whether a fan slot multiplies the base (shown "x") rather than adds to it (shown "+").
  static constexpr bool isMultiplyingFan(int slot, int roomMode) {
    if (slot == _Hu_wd || slot == _Hu_dzh) {
      return true;
    }
    return (slot == _Hu_wh || slot == _Hu_dh) && (roomMode == ROOM_MODE_2 || roomMode == ROOM_MODE_3);
  }
};

}  // namespace app
