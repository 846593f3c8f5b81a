#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/view/GetSingleClassSprite.h"
#include "app/view/hall/TableListData.h"

namespace platform {
class DisplayObject;
class VirtualList;
}  // namespace platform

namespace app {

class CreateRoomData;
class TableStatus;
class TableView;
class UserInfo;

// The hall's art with its list of tables: one model per table of the room, and rows only for the tables in
// view. Every table argument is the server's number of the table unless said otherwise.
class TableListView : public GetSingleClassSprite {
 public:
  static constexpr double ROW_HEIGHT = 120;

  // Shows the hall art ("room_link"), puts the list in place of its "tableContain" and fills it.
  static std::shared_ptr<TableListView> create(std::shared_ptr<platform::DisplayObject> hallArt);
  TableListView();
  ~TableListView() override;

  void initData();
  // A player record that arrived: the player sits where it says (the room's own record on the chair).
  void seatPlayer(const std::shared_ptr<UserInfo>& player);
  void userSitDown(const std::shared_ptr<UserInfo>& player);
  void userStandUp(std::int64_t table, int chair = -1);
  void setChairStatus(bool isReady, std::int64_t table, int chair = -1);
  void setTableStatus(std::int64_t table, bool isPlay);
  bool isTablePlay(std::int64_t table) const;
  std::shared_ptr<UserInfo> kickUser(std::int64_t table, int chair);
  void setWaitingForJoin();
  void addVipCreatedDesk(const std::shared_ptr<CreateRoomData>& desk);
  void removeDesk(int tableId);
  void editCreatedDesk(const std::shared_ptr<CreateRoomData>& desk);
  void quickJoin();
  // The shown row of that table, or none.
  std::shared_ptr<TableView> getTableViewByID(std::int64_t number) const;
  std::shared_ptr<TableStatus> getTableStatusByID(std::int64_t number) const;
  // The sit-down for the first empty chair of the shown row of that desk id; whether it was sent.
  bool creatorSitDown(int tableId);

  const TableListData& tableData() const { return data_; }
  const std::vector<std::shared_ptr<TableStatus>>& tables() const { return data_.tables(); }
  // The joining mark of automatic rooms shows.
  bool joiningShown() const { return joiningShown_; }
  const std::shared_ptr<platform::VirtualList>& list() const { return list_; }
  const std::shared_ptr<platform::DisplayObject>& art() const { return art_; }
  const std::shared_ptr<platform::DisplayObject>& joiningMark() const { return mcJoiningDesk_; }

  void dispose() override;

 private:
  void placeList();
  void showJoining(bool shown);
  void rebuild();
  // Whether the list shows the room's kind of tables (numbered, or its created desks); if not, it is
  // rebuilt to and false is returned.
  bool followsRoomDesks();
  void showPlaying(std::optional<std::size_t> index);
  std::shared_ptr<TableView> shownRow(std::optional<std::size_t> index) const;
  int ownId() const;
  int roomType() const;

  TableListData data_;
  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<platform::DisplayObject> mcJoiningDesk_;
  std::shared_ptr<platform::VirtualList> list_;
  bool joiningShown_ = false;
  bool showsCreatedDesks_ = false;
};

}  // namespace app
