/*
 * Fills the hall's player panel and handles its quit button. The player and the art may arrive in
 * either order: updateUserInfo keeps the player and draws only if there is art, and setArt draws a
 * player kept earlier. Both go through show, which skips a text field the art lacks. Quitting
 * clears the current user in ConfigData and then calls updateUserInfo without a player, which
 * leads to the hall's login handling.
 */
#include "application/view/game/hall/HallUserInfo.h"

#include <cmath>
#include <cstdint>

#include "app/view/common/ArtParts.h"
#include "app/view/fight/HeadImage.h"
#include "application/control/http/Http.h"
#include "application/model/UserInfo.h"
#include "application/model/single/ConfigData.h"
#include "application/view/game/GameListHall.h"
#include "application/view/game/hall/HallPictures.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"

namespace application {
namespace {

// The whole part of a value from a server, held to what a 64-bit integer holds (not a number: 0).
std::int64_t wholePart(double value) {
  // The test must come first: fmin and fmax drop a NaN operand, so it would come out as 9.2e18
  // instead of 0. The limit stays under 2^63, beyond which the cast is undefined.
  if (std::isnan(value)) {
    return 0;
  }
  constexpr double kLimit = 9.2e18;
  return static_cast<std::int64_t>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, value))));
}

}  // namespace

HallUserInfo::HallUserInfo(platform::Scope& owner, platform::Loop& loop, GameListHall& hall)
    : scope_(owner), loop_(loop), hall_(hall) {}

HallUserInfo::~HallUserInfo() = default;

std::string HallUserInfo::goldText(double gold) {
  if (gold > SHORT_ABOVE) {
    // 123456789 gives 12345W: the integer division drops the rest and does not round. 99999999 is
    // still written out in full.
    return std::to_string(wholePart(gold) / 10000) + "W";
  }
  return std::to_string(wholePart(gold));
}

void HallUserInfo::setArt(const std::shared_ptr<platform::DisplayObject>& art) {
  art_ = art;
  txtUserName_ = app::ArtParts::textPart(art_, "txtUserName");
  txtScore_ = app::ArtParts::textPart(art_, "txtScore");
  txtInsure_ = app::ArtParts::textPart(art_, "txtInsure");
  headContainer_ = app::ArtParts::part(app::ArtParts::part(art_, "mcHead"), "mcHeadContainer");
  scope_.listen(app::ArtParts::part(art_, "btnSafeQuit"), platform::PointerEvent::kClick, this,
                &HallUserInfo::onSafeQuit);
  if (shownUser_) show(*shownUser_);
}

void HallUserInfo::updateUserInfo(std::shared_ptr<UserInfo> player) {
  if (!player) {
    hall_.loginClickHandle();
    return;
  }
  shownUser_ = std::move(player);
  if (art_) show(*shownUser_);
}

void HallUserInfo::show(const UserInfo& player) {
  if (txtUserName_) txtUserName_->setText(player._nikeName);
  if (txtScore_) txtScore_->setText(goldText(player._gold));
  if (txtInsure_) txtInsure_->setText(std::to_string(wholePart(player._nelbChip)));
  const auto place = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(headContainer_);
  if (!place) {
    return;
  }
  // The previous head is disposed and its container emptied first, so repeated calls do not stack
  // pictures.
  if (head_) head_->dispose();
  place->removeChildren();
  head_ = app::HeadImage::create(scope_, &loop_, 0, {}, player._isFamale ? GIRL_HEAD : BOY_HEAD);
  head_->setPictureSource(std::make_shared<HallPictures>());
  head_->updateHeadImg(player._picType, HallPictures::address(player._picUrl));
  place->addChild(head_);
}

void HallUserInfo::onSafeQuit(platform::Event&) {
  const auto config = ConfigData::instance();
  const auto user = config->_myUserInfo;
  if (!user) {
    return;
  }
  // The log needs the user's id and quitChild runs with the user still set, so the reset comes
  // after both.
  Http::getInstance().sendLoginLog(user->_chrId, 0, 0);
  if (hall_.quitChild) hall_.quitChild();
  config->_myUserInfo.reset();
  updateUserInfo();
}

void HallUserInfo::dispose() {
  scope_.dispose();
  if (head_) head_->dispose();
  head_.reset();
  GetSingleClassSprite::dispose();
}

}  // namespace application
