#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace app {

class CreateRoomData;
class TableStatus;
class UserInfo;

// The hall's tables in list order, one model each, found by the server's table numbers. Every table
// argument is the server's number of the table (TableNumber) unless said otherwise. What the operations
// return tells the list which row to redraw.
class TableListData {
 public:
  struct JoinPick {
    std::shared_ptr<TableStatus> table;
    int chair = 0;
  };

  explicit TableListData(int roomType = 0) : roomType_(roomType) {}

  int roomType() const { return roomType_; }
  // New models for the desks, in their order: every chair empty, no hand running.
  void rebuild(const std::vector<std::shared_ptr<CreateRoomData>>& desks);
  void clear();
  const std::vector<std::shared_ptr<TableStatus>>& tables() const { return tables_; }
  std::size_t size() const { return tables_.size(); }

  std::optional<std::size_t> indexOfWireNumber(std::int64_t number) const;
  std::optional<std::size_t> indexOfTableId(std::int64_t iTableID) const;
  std::shared_ptr<TableStatus> getTableStatusByID(std::int64_t number) const;

  // Seats the room's players that sit, are ready, are cut off or play (statuses 1, 2, 4, 5), in list
  // order; returns how many sit-downs that made.
  int initData(const std::vector<std::shared_ptr<UserInfo>>& players);
  // Chair `_btPlayOrd` of table `_desk` takes the player; the index of the table, if any.
  std::optional<std::size_t> userSitDown(const std::shared_ptr<UserInfo>& player);
  // Chair −1: every chair.
  std::optional<std::size_t> userStandUp(std::int64_t table, int chair = -1);
  std::optional<std::size_t> setChairStatus(bool isReady, std::int64_t table, int chair = -1);
  std::optional<std::size_t> setTableStatus(std::int64_t table, bool isPlay);
  bool isTablePlay(std::int64_t table) const;
  // Empties that chair and puts its player back in the room (status 0); the player, or none.
  std::shared_ptr<UserInfo> kickUser(std::int64_t table, int chair);
  // The first table in list order with exactly one empty chair and no hand running, else two, else three;
  // its first empty chair.
  std::optional<JoinPick> quickJoinPick() const;

 private:
  int roomType_;
  std::vector<std::shared_ptr<TableStatus>> tables_;
  // Desk id to list index; a repeated id finds its first table.
  std::unordered_map<std::int64_t, std::size_t> byTableId_;
};

}  // namespace app
