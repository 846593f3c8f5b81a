/*
 * Decides whether a seat's player gets the camera, creating the device on the first request that
 * passes every check and keeping it until release.
 */
#include "app/view/fight/TableCamera.h"

#include "app/GameKovSettings.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/MineData.h"
#include "platform/media/Camera.h"

namespace app {

TableCamera::TableCamera(platform::Loop* loop) : loop_(loop) {}

TableCamera::~TableCamera() = default;

platform::Camera* TableCamera::forPlayer(const UserInfo& player) {
  const auto& own = MineData::instance()->_userInfo;
  // Players are matched by _chrId, not by object, so another record of the own player also passes.
  if (!own || own->_chrId != player._chrId) {
    return nullptr;
  }
  const auto& room = ConstData::instance()->_roomInfo;
  if (loop_ == nullptr || !FightData::instance()->_isUserAgreeCamera || !room || room->_cameraPort == 0) {
    return nullptr;
  }
  if (!camera_) {
    camera_ = platform::makeCamera(*loop_, platform::cameraKindFromSetting(GameKovSettings::current().camera));
  }
  // A device that is not present stays stored, so later calls test it again without making
  // another.
  return camera_->present() ? camera_.get() : nullptr;
}

void TableCamera::release() { camera_.reset(); }

}  // namespace app
