/*
 * Puts the play state back to a fresh table's; init leaves _roomMode, _bankBtSeat and _gameEndOb
 * as they were.
 */
#include "app/model/single/FightData.h"

#include "app/model/UserInfo.h"

namespace app {

void FightData::init() {
  _prevOutCard = -1;
  _balanceList.clear();
  _fightListArr.clear();
  _fightSendListArr.clear();
  _isTuoGuan = false;
  _gameStatus = 0;
  _autoNum = 0;
}

void FightData::dispose() {
  dropInstance(this);
  _balanceList.clear();
  _downUserInfo.reset();
}

}  // namespace app
