#include "app/view/fight/FightOperateBtnList.h"

#include "app/control/socket/SocketLink.h"
#include "app/event/HasDataEvent.h"
#include "app/event/UserActionRequest.h"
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
  HasDataEvent event(SocketLink::SEND_DATA_TO_SERVER,
                     userActionRequest(down->_chrId, PublicStaticData::ACTION_READY, down->_desk, down->_btPlayOrd),
                     true);
  dispatchEvent(event);
}

void FightOperateBtnList::initialize() {
  startShown_ = true;
  vulShown_ = false;
}

}  // namespace app
