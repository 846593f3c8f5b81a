#pragma once

namespace app {

// A room's extension for player-created tables, as the login server's desk configuration gives it.
// The lobby fills it; the module carries it along with the room.
struct RoomExtInfo {
  int iRoomID = 0;
  int iCreateGold = 0;
  int iLimitTimes = 0;
  int iTimeUnit = 0;
  int iVipSortCost = 0;
  int bActivityType = 0;
  int iActStartTime = 0;
  int iActEndTime = 0;
};

}  // namespace app
