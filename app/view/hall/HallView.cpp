/*
 * Assembles the hall from the room art and passes desk changes on to the table list. Buttons end
 * in quitHandle, which raises the leave request, or quickJoin, which calls the list and then
 * starts a cool-down. A password-check event that reaches the hall opens the table dialog, which
 * gets a lookup into the list's models and rows. Dialog, list and listeners end with the hall.
 */
#include "app/view/hall/HallView.h"

#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/CreateRoomData.h"
#include "app/model/PublicStaticData.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"
#include "app/model/wire/Protocol.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/hall/TableCheckPassView.h"
#include "app/view/hall/TableListView.h"
#include "app/view/hall/TableStatus.h"
#include "app/view/hall/TableView.h"
#include "platform/core/Loop.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"

namespace app {

std::shared_ptr<HallView> HallView::create(platform::Scope& owner, platform::Loop* loop) {
  auto hall = std::make_shared<HallView>(owner);
  // build is kept out of the constructor because it uses self(), which needs the shared pointer to
  // exist already.
  hall->build(loop);
  return hall;
}

HallView::HallView(platform::Scope& owner) : ScopedView(owner) { setName("hallView"); }

HallView::~HallView() = default;

void HallView::build(platform::Loop* loop) {
  loop_ = loop;
  const auto& room = _constData->_roomInfo;
  art_ = _lib->getClass("room_link");
  tableView_ = TableListView::create(art_);
  addChild(tableView_);
  auto quickJoinButton = ArtParts::part(art_, "btnQuickJoin");
  // Without room data the button stays visible and the title below is left blank.
  if (quickJoinButton && room && room->_roomType == PublicStaticData::ROOM_TYPE_AUTO) {
    quickJoinButton->setVisible(false);
  }
  // Centres the list and then lifts it by 25: one that is 200 narrower and 100 lower than the
  // stage lands at x 100, y 25.
  tableView_->setPosition((PublicStaticData::STAGE_W - tableView_->width()) / 2,
                          (PublicStaticData::STAGE_H - tableView_->height()) / 2 - 25);
  if (auto quit = ArtParts::part(art_, "btnQuit")) {
    listenTo(quit, platform::PointerEvent::kClick, [this](platform::Event&) { quitHandle(); });
  }
  if (quickJoinButton) {
    listenTo(quickJoinButton, platform::PointerEvent::kClick, [this](platform::Event&) { quickJoin(); });
  }
  listenTo(self(), Events::CHECK_PASS, this, &HallView::doShowEnterPassWord);
  if (auto title = ArtParts::textPart(art_, "txtRoomName")) {
    title->setText(room ? room->_gameName + " > " + room->_roomName : std::string());
  }
}

void HallView::quitHandle() {
  if (isDisposed()) {
    return;
  }
  SendRequest request;
  // Without an own record the request carries id 0.
  request.sendData =
      std::vector<SendItem>{SendItem::longValue(_mineData->_userInfo ? _mineData->_userInfo->_chrId : 0)};
  request.command = Protocol::IDM_ROOM;
  request.subCommand = Protocol::IDA_LEAVE_ROOM;
  raise(*this, Events::SEND_DATA_TO_SERVER, std::move(request));
}

void HallView::quickJoin() {
  if (!quickJoinFlag_ || isDisposed()) {
    return;
  }
  // The join may lead to the hall being disposed during the call. This reference keeps the object
  // alive until the check below has read its state.
  auto keep = self();
  tableView_->quickJoin();
  if (isDisposed()) {
    return;
  }
  quickJoinFlag_ = false;
  // An accepted press finds no cool-down running: the flag is up only once the last one has ended.
  if (loop_) {
    // The timer belongs to the hall's scope, so it does not outlive the view whose flag it sets.
    scope().callLater(*loop_, QUICK_JOIN_COOL_DOWN_MS, [this] { quickJoinFlag_ = true; });
  }
}

void HallView::addVipCreatedDesk(const std::shared_ptr<CreateRoomData>& desk) { tableView_->addVipCreatedDesk(desk); }

void HallView::editCreatedDesk(const std::shared_ptr<CreateRoomData>& desk) { tableView_->editCreatedDesk(desk); }

void HallView::removeDesk(int tableId) { tableView_->removeDesk(tableId); }

void HallView::updateMineUserInfo(const std::shared_ptr<UserInfo>& player) { mine_ = player; }

bool HallView::creatorSitDown(int tableId) { return tableView_->creatorSitDown(tableId); }

// The hall holds the dialog only weakly, so one that is gone and one that is closed but still
// alive both come back as null.
std::shared_ptr<TableCheckPassView> HallView::passDialog() const {
  auto dialog = dialog_.lock();
  return dialog && !dialog->closed() ? dialog : nullptr;
}

void HallView::doShowEnterPassWord(HasDataEvent& event) {
  if (isDisposed()) {
    return;
  }
  raise(*this, Events::SHOW_TIP, TipData{"", 0.8, self()});
  // One dialog at a time: a new opening replaces the one still open.
  if (auto open = passDialog()) {
    open->close();
  }
  const auto* given = event.dataAs<TableCheckPassData>();
  // A weak reference, because the dialog keeps the lookup: it must not hold the list alive, and it
  // finds no table once the list is gone.
  std::weak_ptr<TableListView> list = tableView_;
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
    // What the row shows wins over the model, so the answer agrees with what the player sees; a
    // table without a row falls back to the model's mark.
    auto row = view->getTableViewByID(iTableID);
    shownPlaying = row ? row->isPlay() : model->bIsPlaying;
    // The pointer is borrowed from the list's models. Use it at once and do not keep it, since the
    // tables can be made again.
    return model.get();
  };
  // An event without data opens the dialog with table 0 and chair 0, and 0 stands for no chair
  // chosen.
  auto dialog = TableCheckPassView::create(_mineData->_userInfo ? _mineData->_userInfo->_chrId : 0,
                                           given ? given->index : 0, given ? given->chairIndex : 0, findTable, scope());
  // The bounds are taken before the dialog is added, so it does not count towards them. A hall at
  // x 10 and 800 wide puts a 300 wide dialog at 260.
  const platform::Rect hall = localBounds();
  dialog->setPosition(hall.x + (hall.width - dialog->width()) / 2, hall.y + (hall.height - dialog->height()) / 2);
  addChild(dialog);
  dialog_ = dialog;
}

void HallView::dispose() {
  if (!beginDispose()) {
    return;
  }
  // The dialog and the list are disposed by name before the container is cleared and the base
  // class finishes.
  if (auto dialog = dialog_.lock()) {
    dialog->dispose();
  }
  if (tableView_) {
    tableView_->dispose();
  }
  PublicFunction::ClearContain(this);
  ScopedView::dispose();
}

}  // namespace app
