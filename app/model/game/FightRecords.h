#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/model/CpgData.h"
#include "app/model/game/FightStaticData.h"

namespace app {

// The parsed game messages (main command 4) and desk snapshot (3/1). Field names are the wire record's.
// A reader has checked every count and card id before a record exists.

// The melds of one seat: num is the size of cpgDataListArr (0 to 7).
struct CpgDataList {
  int num = 0;
  int totalPoint = 0;
  std::vector<CpgData> cpgDataListArr;
  bool operator==(const CpgDataList&) const = default;
};

// 4/100: a hand starts.
struct GameBeginRecord {
  int bankBtSeat = 0;
  // The bottom seat's dealt hand; empty when it is dealt face down.
  std::vector<int> cardArr;
  int roomMode = 0;
  int leftLiuZi = 0;
};

// 4/80 (a seat must play) and 4/111 (a claim prompt).
struct TurnRecord {
  int btSeat = 0;
  // Bits ACTION_CHI, ACTION_PENG, ACTION_FU that may be answered.
  int iAction = 0;
  bool isGetCard = false;
  int getCardId = -1;
  CpgDataList cpgDataListOb;
};

// 4/115: a card event at a seat.
struct AnimationRecord {
  int btSeat = 0;
  int card = -1;
  int animationType = 0;
  // For 吃, 碰 and 偎 its first meld gives the first card and the 胡息.
  CpgDataList cpgDataListOb;
};

// 4/104: the hand's result.
struct GameEndRecord {
  int card = -1;
  CpgData huCpgData;
  // 0 to 2 the winner; -1 a drawn hand; -2 the hand ended without turning up the hands.
  int huBtSeat = -1;
  int fee = 0;
  std::array<int, 3> pointArr{};
  std::vector<int> diPai;
  std::array<std::vector<int>, 3> userCardArr;
  CpgDataList cpgDataListOb;
  int roomMode = 0;
  int yingXi = 0;
  std::array<int, FightStaticData::FAN_SLOT_NUM> xiArray{};
  int allLiuZi = 0;
  int leftLiuZi = 0;

  // The total 胡息 of the win: the base, plus each added fan above 0, plus base × (v − 1) for each
  // multiplying fan v above 0. In 64 bits, held at its bounds should hostile values pass them.
  std::int64_t fanTotal(int handRoomMode) const;
};

// The hand's start inside a desk snapshot.
struct StartInfo {
  int bankBtSeat = 0;
  std::vector<int> cardArr;
  int roomMode = 0;
  int allLiuZi = 0;
};

// 3/1: the running hand of a desk.
struct TableSnapshot {
  int isCanWatch = 0;
  int gameState = 0;
  std::array<std::vector<int>, 3> userHandCardArr;
  std::array<std::vector<int>, 3> userOutCardArr;
  std::array<CpgDataList, 3> jinCardArr;
  int leftNum = 0;
  StartInfo startInfo;
  TurnRecord outTurn;
  int outCardBtSeat = 0;
  int cardId = -1;
  int roomMode = 0;
  int allLiuZi = 0;
  std::array<int, 20> limitOutArr{};
  int getCardBtSeat = 0;
  // -1 when no card is shown.
  int getCardId = -1;
};

// 3/2 and 5/1 to 5/3: a chat or news line.
struct TalkRecord {
  int msgType = 0;
  int btSeat = 0;
  int color = 0;
  bool isWatcher = false;
  std::string fromName;
  std::string toName;
  std::string msg;
};

// The 镏子 record, three LONGs; nothing reads it from the wire.
struct LiuZiRecord {
  int tableIndex = 0;
  int liuZi = 0;
  int allLiuZi = 0;
};

}  // namespace app
