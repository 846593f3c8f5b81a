#pragma once

#include <any>
#include <memory>
#include <vector>

#include "app/event/SendRequest.h"
#include "app/model/GameEndUserData.h"
#include "app/model/single/Singleton.h"

namespace app {

class UserInfo;
struct GameEndRecord;

// One received game message of the hand: its sub command and its parsed record.
struct FightLogEntry {
  int command = 0;
  std::any data;
};

// The table and play state, and the hand's sent-message log.
class FightData : public Singleton<FightData> {
 public:
  static constexpr int MAX_AUTO_NUM = 2;

  explicit FightData(Token) { init(); }

  std::vector<GameEndUserData> _balanceList;
  int _gameStatus = 0;
  int _bankChrId = 0;
  int _bankBtSeat = 0;
  std::vector<int> _sendCardList;
  int _prevOutCard = -1;
  int _prevOutCardUserBtSeat = 0;
  int _yuYin = 1;
  std::shared_ptr<GameEndRecord> _gameEndOb;
  std::shared_ptr<UserInfo> _downUserInfo;
  bool _isUserAgreeCamera = false;
  bool _isUserOpenCamera = true;
  bool _isTuoGuan = false;
  int _roomMode = 0;
  int _autoNum = 0;
  std::vector<FightLogEntry> _fightListArr;
  std::vector<SendRequest> _fightSendListArr;
  int _turnOutCardUserSeat = 0;

  // The state of a fresh table; run when the singleton is made and at every table reset.
  void init();
  void dispose();
};

}  // namespace app
