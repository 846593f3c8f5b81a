#include "app/view/hall/HallView.h"

#include "app/control/socket/Protocol.h"
#include "app/control/socket/SocketLink.h"
#include "app/event/HasDataEvent.h"
#include "app/event/SendRequest.h"
#include "app/model/PublicStaticData.h"
#include "app/model/UserInfo.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"
#include "app/view/hall/TableListView.h"

namespace app {

std::shared_ptr<HallView> HallView::create() {
  auto hall = std::make_shared<HallView>();
  hall->init();
  return hall;
}

HallView::HallView() { setName("hallView"); }

HallView::~HallView() = default;

void HallView::init() {
  art_ = _lib->getClass(ART);
  if (art_) {
    addChild(art_);
    art_->setPosition((PublicStaticData::STAGE_W - art_->width()) / 2,
                      (PublicStaticData::STAGE_H - art_->height()) / 2 - 25);
  }
  _tableView = std::make_shared<TableListView>();
  addChild(_tableView);
}

void HallView::quitHandle() {
  const auto& own = _mineData->_userInfo;
  SendRequest request;
  request.command = Protocol::IDM_ROOM;
  request.subCommand = Protocol::IDA_LEAVE_ROOM;
  request.sendData = std::vector<SendItem>{SendItem::longValue(own ? own->_chrId : 0)};
  HasDataEvent event(SocketLink::SEND_DATA_TO_SERVER, std::move(request), true);
  dispatchEvent(event);
}

void HallView::addVipCreatedDesk(const std::shared_ptr<CreateRoomData>& desk) { _tableView->addVipCreatedDesk(desk); }

void HallView::editCreatedDesk(const std::shared_ptr<CreateRoomData>& desk) { _tableView->editCreatedDesk(desk); }

void HallView::removeDesk(int tableId) { _tableView->removeDesk(tableId); }

void HallView::dispose() {
  _tableView->dispose();
  art_.reset();
  mine_.reset();
  GetSingleClassSprite::dispose();
}

}  // namespace app
