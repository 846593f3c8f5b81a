#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/model/RoomInfo.h"

namespace application {

// One game of the login server's game list with its rooms in arrival order.
struct GameData {
  int _gameId = 0;
  std::string _gameName;
  int _gameType = 0;
  std::string _gameIconButton = "ButtonKovra";
  std::string _gameIcon = "IconKovra";
  std::vector<std::shared_ptr<app::RoomInfo>> _roomInfoArr;

  // The first room of that id, or none.
  std::shared_ptr<app::RoomInfo> findRoom(int roomId) const;
};

}  // namespace application
