#pragma once

namespace app {

// Sub commands of the game messages (main command 4).
struct FightProtocol {
  // In: a seat must play.
  static constexpr int ASS_SH_OUT_TURN = 80;
  // In: a hand starts.
  static constexpr int ASS_SH_GAME_BEGIN = 100;
  // In: the hand's result.
  static constexpr int ASS_SH_GAME_END = 104;
  static constexpr int ASS_SH_CARD = 107;
  static constexpr int ASS_SH_WATCH_SET = 109;
  // Out: play a card.
  static constexpr int ASS_SH_OUT_CARD = 110;
  // In: a claim prompt; out: the answer.
  static constexpr int ASS_SH_ACTION = 111;
  static constexpr int ASS_SH_ACTION_PENG = 112;
  static constexpr int ASS_SH_ACTION_GANG = 113;
  static constexpr int ASS_SH_ACTION_FU = 114;
  // In: a card event at a seat.
  static constexpr int ASS_SH_ANIMATION = 115;
  // In, and ignored.
  static constexpr int ASS_SH_ASS_SH_LIUZI = 116;
  // Out, with no payload: the hands did not add up at the end of a hand.
  static constexpr int ASS_SH_RE_FIGHT_INFO = 119;
  // Automatic play is the client's own.
  static constexpr int ASS_TUOGUAN = 200;
};

}  // namespace app
