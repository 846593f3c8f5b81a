/*
 * Finds a room by scanning one game's list from the front, skipping null entries; a duplicate id
 * gives the earliest.
 */
#include "application/model/GameData.h"

#include <algorithm>

namespace application {

std::shared_ptr<app::RoomInfo> GameData::findRoom(int roomId) const {
  const auto it = std::find_if(_roomInfoArr.begin(), _roomInfoArr.end(),
                               [roomId](const auto& room) { return room && room->_roomId == roomId; });
  return it == _roomInfoArr.end() ? nullptr : *it;
}

}  // namespace application
