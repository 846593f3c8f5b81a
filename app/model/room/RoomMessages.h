#pragma once

#include <memory>
#include <string>
#include <variant>

namespace app {

class UserInfo;

// The parsed room messages that the room-message history keeps.

// 2/2: a player record; isLoginOk is the packet's remain (1 for the own record).
struct UserInfoMessage {
  int isLoginOk = 0;
  std::shared_ptr<UserInfo> userInfo;
};

// 2/3: a seat action.
struct UserActionMessage {
  int userId = 0;
  int actionType = 0;
  int desk = 0;
  int _btPlayOrd = 0;
};

// 2/4: a room error.
struct RoomErrorMessage {
  int typer = 0;
  std::string text;
};

// 2/5 (the player who left) and 2/6, 2/7 (the wire table number).
struct PlayerIdMessage {
  int userId = 0;
};
struct TableIndexMessage {
  int tableIndex = 0;
};

// 2/8: a score update.
struct UserUpdateMessage {
  int userId = 0;
  int addPoint = 0;
  bool isWin = false;
  bool isLost = false;
  bool isDraw = false;
  bool isFlee = false;
};

using RoomMessage = std::variant<std::monostate, UserInfoMessage, UserActionMessage, RoomErrorMessage, PlayerIdMessage,
                                 TableIndexMessage, UserUpdateMessage>;

}  // namespace app
