/*
 * Builds the row of room renders for one game and keeps it in step with the scroller. Setting or
 * dropping a game ends in initRooms, which disposes the old renders, lays out new ones and has the
 * scroller measure the strip again. updateRooms leaves the layout alone and rewrites only the
 * counts. Without the list art the game is still stored, but there are no renders.
 */
#include "application/view/game/hall/RoomListViewCtrl.h"

#include "app/model/RoomInfo.h"
#include "app/view/common/ArtParts.h"
#include "application/model/GameData.h"
#include "application/view/game/hall/HtouchScroll.h"
#include "application/view/game/hall/RoomRender.h"
#include "platform/display/DisplayObjectContainer.h"

namespace application {

RoomListViewCtrl::RoomListViewCtrl(platform::Scope& owner, std::shared_ptr<platform::DisplayObject> art)
    : scope_(owner), art_(std::move(art)) {
  list_ = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(app::ArtParts::part(art_, "mcRoomlist"));
  if (list_) list_->removeChildren();
  scroll_ =
      std::make_unique<HtouchScroll>(scope_, list_, app::ArtParts::part(art_, "mcMask"),
                                     app::ArtParts::part(art_, "leftMove"), app::ArtParts::part(art_, "rightMove"));
  scroll_->setAutoMask(true);
}

RoomListViewCtrl::~RoomListViewCtrl() { clearRenders(); }

void RoomListViewCtrl::showRoomList(bool show) {
  if (art_) art_->setVisible(show);
}

bool RoomListViewCtrl::roomListShown() const { return art_ && art_->visible(); }

void RoomListViewCtrl::setGameData(std::shared_ptr<GameData> game) {
  gameData_ = std::move(game);
  initRooms();
}

void RoomListViewCtrl::initRooms() {
  clearRenders();
  if (!list_) {
    return;
  }
  double x = 0;
  // No game gives an empty vector, so the scroller is still measured again below.
  for (const auto& room : gameData_ ? gameData_->_roomInfoArr : std::vector<std::shared_ptr<app::RoomInfo>>{}) {
    auto render = std::make_shared<RoomRender>(scope_);
    // The room is set before the width is read, because setRoomInfo builds the art that gives the
    // render its width. Widths of 200 place the renders at 0, 200 and 400.
    render->setRoomInfo(room);
    render->setPosition(x, 0);
    list_->addChild(render);
    x += render->width() + GAP;
    renders_.push_back(std::move(render));
  }
  scroll_->init();
}

void RoomListViewCtrl::updateRooms() {
  for (const auto& render : renders_) {
    if (const auto& room = render->roomInfo()) render->updateCount(room->_onLineCount);
  }
}

std::shared_ptr<RoomRender> RoomListViewCtrl::findRoomRender(int roomId) const {
  for (const auto& render : renders_) {
    if (render->roomInfo() && render->roomInfo()->_roomId == roomId) return render;
  }
  return nullptr;
}

void RoomListViewCtrl::dispos() {
  gameData_.reset();
  initRooms();
}

void RoomListViewCtrl::clearRenders() {
  // Disposed explicitly, since findRoomRender hands out shared pointers that may outlive this
  // list.
  for (const auto& render : renders_) render->dispose();
  renders_.clear();
}

}  // namespace application
