#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/model/wire/SendItem.h"

namespace app {
class RoomInfo;
}

namespace application {

// LOAD_GLOBAL_PROGRESS ("progress" and the percent) and LOAD_GLOBAL_COMPLETE (what has loaded).
struct LoadGlobalData {
  std::string typer;
  int percent = 0;
};

// "ShowRegistView" and "ShowLoginView": which account window to open.
struct WindowTyperData {
  std::string typer;
};

// ENTER_ONE_GAME: "game" (a module's room) or "littleGame".
struct EnterGameData {
  std::string typer;
};

// SEND_DATA_HTO_SERVER: a request for the login link.
struct LobbySendRequest {
  std::string type;
  std::vector<app::SendItem> sendData;
  int command = 0;
  int subCommand = 0;
};

// GET_WEB_DATA: what the hosting page gave ("rightClick", "responseLoginReward" with its three fields).
struct WebPageData {
  std::string typer;
  std::vector<std::string> responseArr;
};

// OPER_WEB: what the lobby asks of the hosting page ("closeSelf", "loginRemeber").
struct OperWebData {
  std::string type;
};

// ENTER_ROOM_CLICK: the room of the render clicked.
struct EnterRoomClickData {
  std::shared_ptr<app::RoomInfo> item;
};

}  // namespace application
