#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/model/CreateRoomData.h"
#include "app/model/RoomExtInfo.h"

namespace app {

// One room as the login server describes it. The lobby builds it and hands the very object to the module,
// which adds, changes and removes the room's player-created desks in it.
class RoomInfo {
 public:
  using Desk = std::shared_ptr<CreateRoomData>;
  // The most tables a room shows, numbered or created: more from a server would only exhaust memory.
  static constexpr int MAX_DESK_COUNT = 10000;

  int _roomId = 0;
  int _gameId = -1;
  int _gameType = 0;
  int _roomType = 0;
  bool _isRuning = false;
  bool _isGoldRoom = false;
  bool _isMatchRoom = false;
  bool _isCanWatch = false;
  std::string _gameName;
  std::string _roomName;
  std::string _roomName2;
  std::string _matchTable;
  std::string _version;
  std::string _serverIp;
  int _serverPort = 0;
  std::string _cameraIp;
  int _cameraPort = 0;
  int _deskCount = 0;
  int _chairCount = 0;
  int _onLineCount = 0;
  int _maxCount = 0;
  int _basePoint = 0;
  int _baseRate = 0;
  int _powerType = 0;
  int _taxRate = 0;
  std::shared_ptr<RoomExtInfo> roomExtInfo;
  // Absent until the first desk is added; an emptied list stays (and then the hall shows no table). In
  // arrival order. Changed only through the operations below, which keep the look-up by table id with it.
  std::optional<std::vector<Desk>> userDesks;

  // The tables of the hall: the user desks in `sortFun` order when the room has a desk list, otherwise
  // `_deskCount` numbered tables made afresh (a negative count is none, and at most MAX_DESK_COUNT).
  std::vector<Desk> getDeskArray() const;
  // Negative when a comes first, 0 when equal, positive otherwise: VIP desks first, then by table id.
  static int sortFun(const CreateRoomData& a, const CreateRoomData& b);
  // Keeps the desk in a room of created tables, unless its table id is listed or MAX_DESK_COUNT desks are:
  // true when kept.
  bool addUserDesk(Desk desk);
  // The listed desk with the same table id takes all fields of `desk` and is returned; none otherwise.
  Desk editUserDesk(const CreateRoomData& desk);
  Desk findUserDesk(int iTableID) const;
  void removeUserDesk(int iTableID);
  // Empties the desk list (it stays present).
  void clearDesks();
  // Back to no desk list at all.
  void forgetDesks();

 private:
  std::unordered_map<int, Desk> deskById_;
};

}  // namespace app
