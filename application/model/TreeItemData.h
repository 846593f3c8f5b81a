#pragma once

#include <memory>
#include <string>

#include "app/model/RoomInfo.h"

namespace application {

// One button of a game tree.
struct TreeItemData {
  std::string _name;
  int _btnW = 0;
  int _btnH = 0;
  int _txtSize = 0;
  std::shared_ptr<app::RoomInfo> _roomInfo;
};

}  // namespace application
