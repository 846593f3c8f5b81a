#pragma once

#include <memory>

namespace app {

class ConstData;
class FightData;
class HallData;
class MineData;
class UserInfo;
class View;
struct SocketData;
struct UserActionMessage;

// The main view's handling of the room messages (main command 2): the room's player list and history, the
// hall's tables and, for players at the shown table, its seats.
class RoomMessageRouter {
 public:
  // How long after a room error of types 1, 2 and 5 the module leaves the room.
  static constexpr int LEAVE_DELAY_MS = 1000;

  explicit RoomMessageRouter(View& view);
  ~RoomMessageRouter();

  void handle(const SocketData& data);

 private:
  void userInfo(const SocketData& data);
  void userAction(const SocketData& data);
  void seatAction(const UserActionMessage& action);
  void tableSeatAction(const UserActionMessage& action, const std::shared_ptr<UserInfo>& player);
  void roomError(const SocketData& data);
  void leaveRoom(const SocketData& data);
  void tableStatus(const SocketData& data, bool isPlay);
  void recordResult(const SocketData& data);
  void createTable(const SocketData& data);
  void modifyTable(const SocketData& data);
  void deleteTable(const SocketData& data);
  void autoBack();
  void tooLongTime();
  int roomType() const;

  View& view_;
  std::shared_ptr<ConstData> constData_;
  std::shared_ptr<HallData> hallData_;
  std::shared_ptr<MineData> mineData_;
  std::shared_ptr<FightData> fightData_;
  bool leaveScheduled_ = false;
};

}  // namespace app
