#include "app/view/hall/TableListView.h"

#include "app/event/HasDataEvent.h"
#include "app/event/WindowEvents.h"
#include "app/model/CreateRoomData.h"
#include "app/model/PublicStaticData.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/MineData.h"
#include "app/view/hall/TableStatus.h"
#include "app/view/windows/AlertView.h"

namespace app {

TableListView::TableListView() {
  setName("tableListView");
  rebuild();
  joiningShown_ = roomType() == PublicStaticData::ROOM_TYPE_AUTO;
}

TableListView::~TableListView() = default;

int TableListView::roomType() const {
  return _constData->_roomInfo ? _constData->_roomInfo->_roomType : PublicStaticData::ROOM_TYPE_NOR;
}

void TableListView::rebuild() {
  tables_.clear();
  if (!_constData->_roomInfo) {
    return;
  }
  for (auto& desk : _constData->_roomInfo->getDeskArray()) {
    tables_.push_back(std::make_shared<TableStatus>(desk));
  }
}

std::shared_ptr<TableStatus> TableListView::getTableStatusByID(int number) const {
  const int tableId = roomType() == PublicStaticData::ROOM_TYPE_VIP ? number : number + 1;
  for (const auto& table : tables_) {
    if (table->vipDeskData && table->vipDeskData->iTableID == tableId) {
      return table;
    }
  }
  return nullptr;
}

void TableListView::initData() {
  for (const auto& player : _hallData->_userListArr) {
    const int status = player->_statue;
    if (status != PublicStaticData::USER_STATE_SIT && status != PublicStaticData::USER_STATE_READY &&
        status != PublicStaticData::USER_STATE_CUT && status != PublicStaticData::USER_STATE_PLAY) {
      continue;
    }
    userSitDown(player);
    if (status == PublicStaticData::USER_STATE_READY) {
      setChairStatus(true, player->_desk, player->_btPlayOrd);
    } else if (status == PublicStaticData::USER_STATE_PLAY) {
      setTableStatus(player->_desk, true);
    }
  }
}

void TableListView::userSitDown(const std::shared_ptr<UserInfo>& player) {
  joiningShown_ = false;
  if (!player) {
    return;
  }
  if (const auto table = getTableStatusByID(player->_desk)) {
    table->userSitDown(player);
  }
}

void TableListView::userStandUp(int table, int chair) {
  if (const auto status = getTableStatusByID(table)) {
    status->userStandUp(chair);
  }
}

void TableListView::setChairStatus(bool isReady, int table, int chair) {
  if (const auto status = getTableStatusByID(table)) {
    status->setChairStatus(chair, isReady);
  }
}

void TableListView::setTableStatus(int table, bool isPlay) {
  if (const auto status = getTableStatusByID(table)) {
    status->bIsPlaying = isPlay;
  }
}

bool TableListView::isTablePlay(int table) const {
  const auto status = getTableStatusByID(table);
  return status && status->bIsPlaying;
}

std::shared_ptr<UserInfo> TableListView::kickUser(int table, int chair) {
  const auto status = getTableStatusByID(table);
  const auto player = status ? status->getChairUserInfo(chair) : nullptr;
  if (!player) {
    return nullptr;
  }
  status->userStandUp(chair);
  player->_statue = PublicStaticData::USER_STATE_NONE;
  const auto& own = _mineData->_userInfo;
  if (own && own->_chrId == player->_chrId) {
    HasDataEvent alert(AlertView::SHOW_ALERT, AlertData{"您已被创建者请出桌子!"}, true);
    dispatchEvent(alert);
  }
  return player;
}

void TableListView::addVipCreatedDesk(const std::shared_ptr<CreateRoomData>& desk) {
  if (desk) {
    rebuild();
  }
}

void TableListView::removeDesk(int) { rebuild(); }

void TableListView::editCreatedDesk(const std::shared_ptr<CreateRoomData>& desk) {
  if (!desk) {
    return;
  }
  for (const auto& table : tables_) {
    if (table->vipDeskData && table->vipDeskData->iTableID == desk->iTableID) {
      table->updateVipDeskInfo(desk);
      return;
    }
  }
}

void TableListView::dispose() {
  tables_.clear();
  GetSingleClassSprite::dispose();
}

}  // namespace app
