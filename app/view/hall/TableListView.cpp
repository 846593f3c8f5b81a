/*
 * Joins the table models in data_ with a virtual list that has rows only for the tables in view.
 * Changes go into data_ first; a row is touched only if it is shown, and others get their model
 * from the list's callback when they come into view. When a desk is added or removed, data_ and
 * the list's item count have to change together, at the same index. showsCreatedDesks_ records
 * which kind of tables the list was built from, and adding or removing a desk checks it before
 * applying the change.
 */
#include "app/view/hall/TableListView.h"

#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/CreateRoomData.h"
#include "app/model/PublicStaticData.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/MineData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/hall/JoinRule.h"
#include "app/view/hall/RoomSeats.h"
#include "app/view/hall/TableStatus.h"
#include "app/view/hall/TableView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/VirtualList.h"

namespace app {

std::shared_ptr<TableListView> TableListView::create(std::shared_ptr<platform::DisplayObject> hallArt) {
  auto view = std::make_shared<TableListView>();
  view->setName("tableListView");
  view->art_ = std::move(hallArt);
  if (view->art_) {
    view->addChild(view->art_);
    view->mcJoiningDesk_ = ArtParts::part(view->art_, "mcJoiningDesk");
  }
  view->showJoining(view->roomType() == PublicStaticData::ROOM_TYPE_AUTO);
  // The list must exist before rebuild(), which sets its item count. Both need the view to be
  // owned by a shared pointer already, as placeList() takes a weak one from self().
  view->placeList();
  view->rebuild();
  return view;
}

// data_ keeps this room type for converting table numbers, so a view created for one type of room
// cannot be reused for another.
TableListView::TableListView() : data_(roomType()) {}

TableListView::~TableListView() = default;

int TableListView::ownId() const { return _mineData && _mineData->_userInfo ? _mineData->_userInfo->_chrId : 0; }

int TableListView::roomType() const {
  return _constData && _constData->_roomInfo ? _constData->_roomInfo->_roomType : 0;
}

void TableListView::placeList() {
  auto frame = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(ArtParts::part(art_, "mcTableListView"));
  auto placeholder = frame ? frame->getChildByName("tableContain") : nullptr;
  platform::VirtualList::Options options;
  options.rowHeight = ROW_HEIGHT;
  if (placeholder) {
    options.width = placeholder->width();
    options.height = placeholder->height();
  }
  // The view owns the list and the list keeps the callback, so a shared pointer captured there
  // would form a cycle and neither would be freed.
  std::weak_ptr<TableListView> weak = std::static_pointer_cast<TableListView>(self());
  list_ = platform::VirtualList::create(
      options, [] { return TableView::create(); },
      [weak](platform::VirtualListRow& row, std::size_t index) {
        auto view = weak.lock();
        // data_ can be shorter than the list's count for a moment, as in removeDesk() between
        // removing the model and removing the row.
        if (view && index < view->data_.size()) {
          static_cast<TableView&>(row).setData(view->data_.tables()[index]);
        }
      });
  list_->setName("tableList");
  if (placeholder) {
    list_->setPosition(placeholder->x(), placeholder->y());
    // The index is read before the placeholder is removed, so the list lands at the same depth
    // among the frame's children.
    const int at = frame->getChildIndex(placeholder.get());
    frame->removeChild(placeholder);
    frame->addChildAt(list_, at);
  } else if (frame) {
    frame->addChild(list_);
  } else {
    addChild(list_);
  }
}

void TableListView::rebuild() {
  const auto& room = _constData ? _constData->_roomInfo : nullptr;
  // The seats and playing marks the hall knew stay: a tap never offers a chair the server knows is taken.
  RoomSeats::rebuild(data_, room ? room->getDeskArray() : std::vector<std::shared_ptr<CreateRoomData>>{},
                     _hallData ? _hallData->_userListArr : std::vector<std::shared_ptr<UserInfo>>{});
  // Remembered for followsRoomDesks(), which compares it with the room's present state.
  showsCreatedDesks_ = room && room->userDesks.has_value();
  if (list_) {
    // Set after data_ is filled, since the rows it brings up read their models from there.
    list_->setItemCount(data_.size());
  }
}

bool TableListView::followsRoomDesks() {
  const auto& room = _constData ? _constData->_roomInfo : nullptr;
  if (!room || showsCreatedDesks_ == room->userDesks.has_value()) {
    return true;
  }
  // The room's first created desk replaces the numbered tables.
  rebuild();
  // False tells the caller that the list was just built from the room's current desks, so its own
  // change must not be applied on top.
  return false;
}

std::shared_ptr<TableView> TableListView::shownRow(std::optional<std::size_t> index) const {
  if (!index || !list_) {
    return nullptr;
  }
  return std::static_pointer_cast<TableView>(list_->rowForIndex(*index));
}

void TableListView::showPlaying(std::optional<std::size_t> index) {
  if (auto row = shownRow(index)) {
    // shownRow() gives a row only for an index that holds a value, so the dereference needs no
    // test of its own.
    row->setPlaying(data_.tables()[*index]->bIsPlaying);
  }
}

void TableListView::initData() {
  if (!_hallData) {
    return;
  }
  // Each sit-down hides the joining mark, as a reported one does.
  if (data_.initData(_hallData->_userListArr) > 0) {
    showJoining(false);
  }
  // Seating the players changed only the models, so the rows in view get their playing marks set
  // again. A row without a model shows none.
  for (const auto& row : list_->shownRows()) {
    auto table = std::static_pointer_cast<TableView>(row);
    table->setPlaying(table->data() && table->data()->bIsPlaying);
  }
}

void TableListView::seatPlayer(const std::shared_ptr<UserInfo>& player) {
  // If nobody was seated, the joining mark stays as it is.
  if (!RoomSeats::seat(data_, player)) {
    return;
  }
  showJoining(false);
  showPlaying(data_.indexOfWireNumber(player->_desk));
}

void TableListView::userSitDown(const std::shared_ptr<UserInfo>& player) {
  // Unlike seatPlayer(), this hides the mark even when the player is null or the table is not in
  // the list.
  showJoining(false);
  data_.userSitDown(player);
}

void TableListView::userStandUp(std::int64_t table, int chair) { data_.userStandUp(table, chair); }

void TableListView::setChairStatus(bool isReady, std::int64_t table, int chair) {
  data_.setChairStatus(isReady, table, chair);
}

void TableListView::setTableStatus(std::int64_t table, bool isPlay) {
  // An unknown table yields no index, hence no row, and nothing is redrawn.
  showPlaying(data_.setTableStatus(table, isPlay));
}

bool TableListView::isTablePlay(std::int64_t table) const { return data_.isTablePlay(table); }

std::shared_ptr<UserInfo> TableListView::kickUser(std::int64_t table, int chair) {
  auto player = data_.kickUser(table, chair);
  // Only the own player is told; for others the caller just gets the player back.
  if (player && player->_chrId == ownId()) {
    raise(*this, Events::SHOW_ALERT, AlertData{JoinRule::KICKED_TEXT});
  }
  return player;
}

void TableListView::showJoining(bool shown) {
  // Kept apart from the art, so joiningShown() answers correctly even when the art has no such
  // mark.
  joiningShown_ = shown;
  if (mcJoiningDesk_) {
    mcJoiningDesk_->setVisible(shown);
  }
}

void TableListView::setWaitingForJoin() { showJoining(true); }

// A created or removed desk changes its own table alone: the others keep their seats and hands, and a burst
// of desks costs no more than the desks themselves.
void TableListView::addVipCreatedDesk(const std::shared_ptr<CreateRoomData>& desk) {
  // The room must already hold this very record: the pointers are compared, so a different record
  // with the same id is turned away. followsRoomDesks() stands last because it can rebuild the
  // list, and that rebuild already takes in the new desk.
  const auto& room = _constData ? _constData->_roomInfo : nullptr;
  // The room keeps created desks in rooms of created tables only, and refuses a repeated id or one too many.
  if (!desk || !room || room->findUserDesk(desk->iTableID) != desk || !followsRoomDesks()) {
    return;
  }
  const std::size_t at = data_.insert(desk);
  // Players the room already places at the new desk (their records came first) take its chairs.
  if (_hallData) {
    for (const auto& player : _hallData->_userListArr) {
      // An index without a value is unequal to any position, so players at tables not in the list
      // are passed over.
      if (player && data_.indexOfWireNumber(player->_desk) == at) {
        RoomSeats::seat(data_, player);
      }
    }
  }
  if (list_) {
    // The list hears of the table after its chairs are filled, so a row bound now finds the
    // players in the model.
    list_->insertItems(at);
  }
}

void TableListView::removeDesk(int tableId) {
  // The second test protects numbered tables, whose ids could match the one given. After a rebuild
  // the list already reflects the room's desks.
  if (!followsRoomDesks() || !showsCreatedDesks_) {
    return;
  }
  // The model goes first, and the index it had tells the list which row to take out.
  if (const auto at = data_.remove(tableId); at && list_) {
    list_->removeItems(*at);
  }
}

void TableListView::editCreatedDesk(const std::shared_ptr<CreateRoomData>& desk) {
  if (!desk) {
    return;
  }
  auto index = data_.indexOfTableId(desk->iTableID);
  if (!index) {
    return;
  }
  const auto& model = data_.tables()[*index];
  // The new record goes into the existing model, so the players and the playing mark outlast the
  // edit.
  model->updateVipDeskInfo(desk);
  // The whole row follows the desk at once, its base score and minimum position too.
  if (auto row = shownRow(index)) {
    row->setData(model);
  }
}

void TableListView::quickJoin() {
  // In these rooms no table is picked here; the event is raised instead and the method ends.
  if (roomType() == PublicStaticData::ROOM_TYPE_VIP) {
    raise(*this, Events::CHECK_PASS);
    return;
  }
  auto pick = data_.quickJoinPick();
  // With every table full or playing there is no pick, and nothing is sent.
  if (pick) {
    raise(*this, Events::SEND_DATA_TO_SERVER, JoinRule::sitDown(pick->table, pick->chair, ownId(), roomType()).request);
  }
}

std::shared_ptr<TableView> TableListView::getTableViewByID(std::int64_t number) const {
  return shownRow(data_.indexOfWireNumber(number));
}

std::shared_ptr<TableStatus> TableListView::getTableStatusByID(std::int64_t number) const {
  return data_.getTableStatusByID(number);
}

bool TableListView::creatorSitDown(int tableId) {
  // A table scrolled out of view has no row, so the result is false even if it has empty chairs.
  auto row = shownRow(data_.indexOfTableId(tableId));
  if (!row) {
    return false;
  }
  const auto empty = row->getEmptySeatArr();
  if (empty.empty()) {
    return false;
  }
  row->sitDownSub(empty.front());
  return true;
}

void TableListView::dispose() {
  if (disposed()) {
    return;
  }
  // With data_ empty, the index test in the list's callback fails, so no row can be given a model
  // during the teardown.
  data_.clear();
  if (list_) {
    list_->dispose();
  }
  PublicFunction::ClearContain(this);
  GetSingleClassSprite::dispose();
}

}  // namespace app
