#include "application/view/game/GameListHall.h"

#include "app/model/RoomInfo.h"
#include "application/model/single/ConfigData.h"

namespace application {

void GameListHall::showList() {
  _configData->_curSelectGameId = SHOWN_GAME_ID;
  buildStrip();
}

void GameListHall::showRoomList(bool show) {
  roomListShown_ = show;
  if (show) {
    buildStrip();
  }
}

void GameListHall::updateCount(const app::RoomInfo& count) {
  const auto game = _configData->getGameById(count._gameId);
  if (!game) {
    return;
  }
  for (const auto& room : game->_roomInfoArr) {
    if (room->_roomId == count._roomId) {
      room->_onLineCount = count._onLineCount;
    }
  }
}

void GameListHall::showUserInfo() { shownUser_ = _configData->_myUserInfo; }

void GameListHall::buildStrip() {
  const auto game = _configData->getGameById(SHOWN_GAME_ID);
  shownRooms_ = game ? game->_roomInfoArr : std::vector<std::shared_ptr<app::RoomInfo>>{};
}

}  // namespace application
