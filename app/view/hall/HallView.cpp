#include "app/view/hall/HallView.h"

#include "app/control/socket/Protocol.h"
#include "app/event/HasDataEvent.h"
#include "app/model/CreateRoomData.h"
#include "app/model/PublicStaticData.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/hall/HallEvents.h"
#include "app/view/hall/TableCheckPassView.h"
#include "app/view/hall/TableListView.h"
#include "app/view/hall/TableStatus.h"
#include "app/view/hall/TableView.h"
#include "platform/core/Loop.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"

namespace app {

std::shared_ptr<HallView> HallView::create(platform::Loop* loop, platform::Scope* owner) {
  auto hall = std::make_shared<HallView>(owner);
  hall->build(loop ? loop : platform::Loop::current());
  return hall;
}

HallView::HallView(platform::Scope* owner)
    : scope_(owner != nullptr ? std::make_unique<platform::Scope>(*owner) : std::make_unique<platform::Scope>()) {
  setName("hallView");
}

HallView::~HallView() = default;

void HallView::build(platform::Loop* loop) {
  loop_ = loop;
  const auto& room = _constData->_roomInfo;
  art_ = _lib->getClass("room_link");
  _tableView = TableListView::create(art_);
  addChild(_tableView);
  auto quickJoinButton = ArtParts::part(art_, "btnQuickJoin");
  if (quickJoinButton && room && room->_roomType == PublicStaticData::ROOM_TYPE_AUTO) {
    quickJoinButton->setVisible(false);
  }
  _tableView->setPosition((PublicStaticData::STAGE_W - _tableView->width()) / 2,
                          (PublicStaticData::STAGE_H - _tableView->height()) / 2 - 25);
  if (auto quit = ArtParts::part(art_, "btnQuit")) {
    scope_->listen(quit, platform::PointerEvent::kClick, [this](platform::Event&) { quitHandle(); });
  }
  if (quickJoinButton) {
    scope_->listen(quickJoinButton, platform::PointerEvent::kClick, [this](platform::Event&) { quickJoin(); });
  }
  scope_->listen(self(), HallEvents::CHECK_PASS, this, &HallView::doShowEnterPassWord);
  if (auto title = ArtParts::textPart(art_, "txtRoomName")) {
    title->setText(room ? room->_gameName + " > " + room->_roomName : std::string());
  }
}

void HallView::quitHandle() {
  if (disposed()) {
    return;
  }
  SendRequest request;
  request.sendData =
      std::vector<SendItem>{SendItem::longValue(_mineData->_userInfo ? _mineData->_userInfo->_chrId : 0)};
  request.command = Protocol::IDM_ROOM;
  request.subCommand = Protocol::IDA_LEAVE_ROOM;
  HallEvents::send(*this, std::move(request));
}

void HallView::quickJoin() {
  if (!quickJoinFlag_ || disposed()) {
    return;
  }
  auto keep = self();
  _tableView->quickJoin();
  if (disposed()) {
    return;
  }
  quickJoinFlag_ = false;
  // An accepted press finds no cool-down running: the flag is up only once the last one has ended.
  if (loop_) {
    scope_->callLater(*loop_, QUICK_JOIN_COOL_DOWN_MS, [this] { quickJoinFlag_ = true; });
  }
}

void HallView::addVipCreatedDesk(const std::shared_ptr<CreateRoomData>& desk) { _tableView->addVipCreatedDesk(desk); }

void HallView::editCreatedDesk(const std::shared_ptr<CreateRoomData>& desk) { _tableView->editCreatedDesk(desk); }

void HallView::removeDesk(int tableId) { _tableView->removeDesk(tableId); }

void HallView::updateMineUserInfo(const std::shared_ptr<UserInfo>& player) { mine_ = player; }

bool HallView::creatorSitDown(int tableId) { return _tableView->creatorSitDown(tableId); }

std::shared_ptr<TableCheckPassView> HallView::passDialog() const {
  auto dialog = dialog_.lock();
  return dialog && !dialog->closed() ? dialog : nullptr;
}

void HallView::doShowEnterPassWord(HasDataEvent& event) {
  if (disposed()) {
    return;
  }
  HallEvents::hideTip(*this);
  // One dialog at a time: a new opening replaces the one still open.
  if (auto open = passDialog()) {
    open->close();
  }
  const auto* given = event.dataAs<TableCheckPassData>();
  std::weak_ptr<TableListView> list = _tableView;
  auto findTable = [list](std::int64_t iTableID, bool& shownPlaying) -> const TableStatus* {
    auto view = list.lock();
    if (!view) {
      return nullptr;
    }
    auto index = view->tableData().indexOfTableId(iTableID);
    if (!index) {
      return nullptr;
    }
    const auto& model = view->tables()[*index];
    auto row = view->getTableViewByID(iTableID);
    shownPlaying = row ? row->isPlay() : model->bIsPlaying;
    return model.get();
  };
  auto dialog =
      TableCheckPassView::create(_mineData->_userInfo ? _mineData->_userInfo->_chrId : 0, given ? given->index : 0,
                                 given ? given->chairIndex : 0, findTable, scope_.get());
  const platform::Rect hall = localBounds();
  dialog->setPosition(hall.x + (hall.width - dialog->width()) / 2, hall.y + (hall.height - dialog->height()) / 2);
  addChild(dialog);
  dialog_ = dialog;
}

void HallView::dispose() {
  if (disposed()) {
    return;
  }
  scope_->dispose();
  if (auto dialog = dialog_.lock()) {
    dialog->dispose();
  }
  if (_tableView) {
    _tableView->dispose();
  }
  PublicFunction::ClearContain(this);
  GetSingleClassSprite::dispose();
}

}  // namespace app
