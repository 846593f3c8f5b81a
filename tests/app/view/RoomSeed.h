#pragma once

#include <memory>

#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/MineData.h"

namespace testsupport {

// The room a view test plays in: what differs between the tests' rooms.
struct RoomSeed {
  int roomType = 0;
  bool goldRoom = true;
  int deskCount = 20;
  int ownId = 0;
};

// Leaves the records as entering a room does before the main view is made: the room (number 7, base rate 2)
// is the current one and the own player "我" has the seed's id.
inline void seedRoom(const std::shared_ptr<app::RoomInfo>& room, const RoomSeed& seed) {
  room->_roomId = 7;
  room->_roomType = seed.roomType;
  room->_isGoldRoom = seed.goldRoom;
  room->_deskCount = seed.deskCount;
  room->_baseRate = 2;
  app::ConstData::instance()->_roomInfo = room;
  auto own = std::make_shared<app::UserInfo>();
  own->_chrId = seed.ownId;
  own->_nikeName = "我";
  app::MineData::instance()->_userInfo = own;
}

}  // namespace testsupport
