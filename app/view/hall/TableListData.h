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
  // A new model for the desk at its place in the room's order (VIP desks first, then by table id, after
  // equal ones); the other tables keep theirs. Its index.
  std::size_t insert(std::shared_ptr<CreateRoomData> desk);
  // The first table of that desk id leaves the list; the index it had, if any.
  std::optional<std::size_t> remove(std::int64_t iTableID);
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
  // Where a table stands: its desk's place in the room's order when the table was made (a changed desk is
  // not moved), and a number that grows along the list, so that a table is found by bisection however
  // tables come and go.
  struct Place {
    int rank = 0;
    std::int64_t tableId = 0;
    std::int64_t order = 0;
  };
  static Place placeOf(const CreateRoomData& desk);
  std::int64_t orderAt(std::size_t index);
  void renumber();

  int roomType_;
  std::vector<std::shared_ptr<TableStatus>> tables_;
  std::vector<Place> places_;
  // Desk id to the order number of its first table.
  std::unordered_map<std::int64_t, std::int64_t> orderByTableId_;
};

}  // namespace app
