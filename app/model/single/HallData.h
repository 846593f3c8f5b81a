#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/model/game/FightRecords.h"
#include "app/model/room/RoomMessages.h"
#include "app/model/single/Singleton.h"
#include "app/model/wire/SendItem.h"

namespace app {

class UserInfo;
struct SendRequest;

// One entry of the room-message history: a received room message (type "get") with its parsed record, or
// a sent room request (typer "send") with its send list.
struct RoomHistoryEntry {
  std::string type;
  std::string typer;
  int command = 0;
  RoomMessage data;
  std::vector<SendItem> sendData;
};

// The room's players and the room-message history.
class HallData : public Singleton<HallData> {
 public:
  static constexpr std::size_t DEBUG_ROOM_CAP = 2000;
  // The most players the room's list keeps besides the own player: a server's flood of records would only
  // exhaust memory.
  static constexpr std::size_t MAX_ROOM_PLAYERS = 5000;

  explicit HallData(Token) {}

  std::vector<std::shared_ptr<UserInfo>> _userListArr;
  // The chat panel's history, formatted talk records.
  std::vector<TalkRecord> _chatDataArr;
  std::deque<RoomHistoryEntry> _debugRoomArr;

  std::shared_ptr<UserInfo> getUserInfo(int chrId) const;
  std::vector<std::shared_ptr<UserInfo>> getUAFromTableIndex(int tableIndex) const;
  // The player the own player watches: at the own table and chair, not the own player, not watching.
  std::shared_ptr<UserInfo> getLookonUserInfo() const;
  // Appends unless a player with that id is listed (the older record then stays) or the list is full for it.
  // True when appended.
  bool userJoin(std::shared_ptr<UserInfo> user);
  // A player of that id would be refused for room: not listed, MAX_ROOM_PLAYERS listed, not the own player.
  bool isFullFor(int chrId) const;
  void userLeave(int chrId);
  void pushDebugArray(int subCommand, RoomMessage data);
  void pushDebugSendArray(const SendRequest& request);
  // The history as one text, oldest first, for problem reports.
  std::string anlyzeDebugRoom() const;
  void dispose();

 private:
  void pushHistory(RoomHistoryEntry entry);
};

}  // namespace app
