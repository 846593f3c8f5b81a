/*
 * Shows one room and turns the pointer into a yellow glow and an enter event. setRoomInfo does the
 * main work: it builds the art and the listeners for the first room, reuses both for later ones,
 * and fills the texts. Hover switches the glow on; leaving, pressing or losing the room switches
 * it off. Without a room, neither hover nor click has an effect.
 */
#include "application/view/game/hall/RoomRender.h"

#include "app/event/Raise.h"
#include "app/model/RoomInfo.h"
#include "app/view/common/ArtParts.h"
#include "application/event/EventData.h"
#include "application/model/single/LibData.h"
#include "platform/display/FilterRendering.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"

namespace application {
namespace {

constexpr float kGlowAlpha = 1;
constexpr float kGlowBlur = 12;
constexpr float kGlowStrength = 2;

}  // namespace

RoomRender::RoomRender(platform::Scope& owner) : scope_(owner) {}

void RoomRender::setRoomInfo(std::shared_ptr<app::RoomInfo> room) {
  roomInfo_ = std::move(room);
  if (!roomInfo_) {
    // Cleared by hand, so that the glow does not depend on a roll-out once input is off.
    setGlow(false);
    setMouseEnabled(false);
    return;
  }
  if (!art_) {
    build();
  }
  setMouseEnabled(true);
  // A name that automation scripts and tree dumps can find.
  setName(NAME_PREFIX + std::to_string(roomInfo_->_roomId));
  if (txtRoomName_) txtRoomName_->setText(roomInfo_->_roomName);
  if (txtBaseScore_) txtBaseScore_->setText(std::to_string(roomInfo_->_baseRate));
  updateCount(roomInfo_->_onLineCount);
}

// Runs from setRoomInfo and not from the constructor: the listeners are registered on self(),
// which needs a render already held in a shared pointer.
void RoomRender::build() {
  art_ = _lib->getClass(ART);
  addChild(art_);
  txtRoomName_ = app::ArtParts::textPart(art_, "txtRoomName");
  txtBaseScore_ = app::ArtParts::textPart(art_, "txtBaseScore");
  txtCount_ = app::ArtParts::textPart(art_, "txtCount");
  // The render is hit as one piece: its texts never take the pointer from it.
  setMouseChildren(false);
  setHandCursor(true);
  const auto self = this->self();
  scope_.listen(self, platform::PointerEvent::kRollOver, this, &RoomRender::onOver);
  scope_.listen(self, platform::PointerEvent::kRollOut, this, &RoomRender::onOutOrPress);
  scope_.listen(self, platform::PointerEvent::kDown, this, &RoomRender::onOutOrPress);
  scope_.listen(self, platform::PointerEvent::kClick, this, &RoomRender::onClick);
}

void RoomRender::updateCount(int count) {
  // 12 online in a room for 100 reads 12/100. Without a room there is no maximum, so the text
  // stays.
  if (txtCount_ && roomInfo_) txtCount_->setText(std::to_string(count) + "/" + std::to_string(roomInfo_->_maxCount));
}

void RoomRender::setGlow(bool on) {
  // A repeated request for the same state creates no new filter.
  if (on == glowing_) {
    return;
  }
  glowing_ = on;
  platform::setFilters(*this, on ? platform::FilterList{std::make_shared<platform::GlowFilter>(
                                       GLOW_COLOR, kGlowAlpha, kGlowBlur, kGlowBlur, kGlowStrength)}
                                 : platform::FilterList{});
}

void RoomRender::onOver(platform::Event&) {
  if (roomInfo_) setGlow(true);
}

void RoomRender::onOutOrPress(platform::Event&) { setGlow(false); }

void RoomRender::onClick(platform::Event&) {
  if (roomInfo_) app::raise(*this, ENTER_ROOM_CLICK, EnterRoomClickData{roomInfo_});
}

void RoomRender::dispose() {
  scope_.dispose();
  // After this roomInfo() is null, which findRoomRender and updateRooms in the list check for.
  roomInfo_.reset();
  GetSingleClassSprite::dispose();
}

}  // namespace application
