#include "app/view/fight/FightOperateBtnList.h"

#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/event/SeatActionRequest.h"
#include "app/event/WindowEvents.h"
#include "app/model/PublicStaticData.h"
#include "app/model/UserInfo.h"
#include "app/model/single/FightData.h"
#include "app/model/single/MineData.h"

namespace app {

FightOperateBtnList::FightOperateBtnList() { setName("fightOperateBtnList"); }

void FightOperateBtnList::startHandle() {
  const auto& down = _fightData->_downUserInfo;
  const auto& own = _mineData->_userInfo;
  if (!down || !own || down->_chrId != own->_chrId) {
    return;
  }
  raise(*this, Events::SEND_DATA_TO_SERVER,
        seatActionRequest(down->_chrId, PublicStaticData::ACTION_READY, down->_desk, down->_btPlayOrd));
}

void FightOperateBtnList::showVulOperate(bool isShow) {
  vulShown_ = isShow;
  if (!isShow) {
    raise(*this, Events::CLOSE_WINDOW, WindowNameData{"eatSelectWindow"});
  }
}

void FightOperateBtnList::initialize() {
  startShown_ = true;
  vulShown_ = false;
}

}  // namespace app
