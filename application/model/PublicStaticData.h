#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace application {

// The lobby's constant table: the game table, the logical screen, the sound stop rules and the room types.
struct PublicStaticData {
  static constexpr int GAME_KOV_ID = 1;
  static constexpr int GAME_ROP_ID = 2;
  static constexpr int Game_TIV_ID = 3;
  static constexpr int GAME_UL_ID = 4;
  static constexpr int GAME_SEN_ID = 9;
  static constexpr int GAME_JARB_ID = 10;

  // One row per game, in this order, parallel lists.
  static constexpr std::array<int, 6> GAME_ID_ARR{GAME_KOV_ID, GAME_ROP_ID, Game_TIV_ID,
                                                  GAME_UL_ID,  GAME_SEN_ID, GAME_JARB_ID};
  static constexpr std::array<std::string_view, 6> GAME_ADD_ARR{"GameKov", "GameRop", "GameTiv",
                                                                "GameUl",  "GameSen", "GameJarb"};
  static constexpr std::array<std::string_view, 6> GAME_CHINA_NAME_ARR{"Tolvane", "Aldova", "Bresk",
                                                                       "Corvane", "Dulmo",  "Esterin"};
  // The short codes by game id - 1.
  static constexpr std::array<std::string_view, 10> GAME_NAME_ARR{"kov", "rop", "tiv", "ul",  "",
                                                                  "",    "",    "",    "sen", "jarb"};

  // A game id above this starts a small game, one below it a game module.
  static constexpr int LITTLE_GAME_ID_START = 200;

  static constexpr int STAGE_W = 1920;
  static constexpr int STAGE_H = 1080;

  // A sound request's _needStopType: stop nothing, everything, the music, the effects.
  static constexpr int STOP_VOICE_0 = 0;
  static constexpr int STOP_VOICE_1 = 1;
  static constexpr int STOP_VOICE_2 = 2;
  static constexpr int STOP_VOICE_3 = 3;

  static constexpr int ROOM_TYPE_NORMAL = 0;
  static constexpr int ROOM_TYPE_AUTO = 1;
  static constexpr int ROOM_TYPE_VIP = 2;

  // An alert with exactly this text asks the page to close on OK.
  static constexpr const char* MUL_LINK_TEXT =
      "您已经运行了一个游戏，如果不能进入游戏，请重启浏览器再尝试！点击确认关闭标签！";

  // The module file stem of a game id (its row in GAME_ID_ARR), or none for a game not in the table.
  static std::optional<std::string_view> moduleStem(int gameId) {
    for (std::size_t row = 0; row < GAME_ID_ARR.size(); ++row) {
      if (GAME_ID_ARR[row] == gameId) {
        return GAME_ADD_ARR[row];
      }
    }
    return std::nullopt;
  }
};

}  // namespace application
