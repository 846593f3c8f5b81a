#pragma once

#include <memory>
#include <vector>

#include "app/view/GetSingleClassSprite.h"

namespace app {

class CreateRoomData;
class TableStatus;
class UserInfo;

// The hall's tables: one model per table of the room, in the room's order, which follow the seats and the
// playing flags that the room messages report. Every table argument is a wire table number: iTableID − 1
// in rooms of numbered tables and automatic matching, iTableID in rooms of player-created tables.
//
// This is the model the message routing drives; the scrolling list of rows, the quick join and the
// password dialog come with the hall.
class TableListView : public GetSingleClassSprite {
 public:
  TableListView();
  ~TableListView() override;

  const std::vector<std::shared_ptr<TableStatus>>& tables() const { return tables_; }
  bool joiningShown() const { return joiningShown_; }

  // Seats the room's players that sit, are ready, are cut off or play.
  void initData();
  void userSitDown(const std::shared_ptr<UserInfo>& player);
  void userStandUp(int table, int chair = -1);
  void setChairStatus(bool isReady, int table, int chair = -1);
  void setTableStatus(int table, bool isPlay);
  bool isTablePlay(int table) const;
  // Frees the chair and yields its player (now status 0); the own player is told by an alert.
  std::shared_ptr<UserInfo> kickUser(int table, int chair);
  void setWaitingForJoin() { joiningShown_ = true; }
  void addVipCreatedDesk(const std::shared_ptr<CreateRoomData>& desk);
  void removeDesk(int tableId);
  void editCreatedDesk(const std::shared_ptr<CreateRoomData>& desk);
  std::shared_ptr<TableStatus> getTableStatusByID(int number) const;
  void dispose() override;

 private:
  void rebuild();
  int roomType() const;

  std::vector<std::shared_ptr<TableStatus>> tables_;
  bool joiningShown_ = false;
};

}  // namespace app
