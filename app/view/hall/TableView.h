#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/VirtualListRow.h"

namespace platform {
class DisplayObject;
class TextField;
}  // namespace platform

namespace app {

class ConstData;
class CreateRoomData;
class LibData;
class MineData;
class TableStatus;
class UserInfo;

// One shown row of the hall's table list, bound to a table model while it shows that table. A tap on it
// applies the join rule; it never shows as selected. Seat changes made through a row are its model's.
class TableView : public platform::VirtualListRow {
 public:
  // Makes the row's art ("deskRender_link").
  static std::shared_ptr<TableView> create();
  TableView();
  ~TableView() override;

  // Binds the row to a table: its desk's number, name, base score and minimum position, VIP mark and
  // playing state.
  void setData(std::shared_ptr<TableStatus> model);
  const std::shared_ptr<TableStatus>& data() const { return data_; }
  const std::shared_ptr<CreateRoomData>& vipDeskData() const { return vipDeskData_; }
  // The bound desk's `iTableID`.
  int index() const;
  bool isPlay() const { return isPlay_; }
  // The playing mark for true, the join button for false.
  void setPlaying(bool isPlay);

  void setSelected(bool selected) override;
  // The join rule: a full or playing table alerts, another player's password desk asks for the password,
  // any other sends the sit-down for the first empty chair.
  void doJoinThis();
  void sitDownSub(int chair);
  // The creator's kick request for a chair, unless a hand runs; false when none was sent.
  bool doTickUser(int chair);

  void userSitDown(const std::shared_ptr<UserInfo>& player);
  void userStandUp(int chair = -1);
  void setChairStatus(bool isReady, int chair = -1);
  std::shared_ptr<UserInfo> getChairUserInfo(int chair) const;
  std::vector<int> getEmptySeatArr() const;

  // Empties the chairs of the bound table and clears the row.
  void dispose() override;

  const std::shared_ptr<platform::DisplayObject>& art() const { return art_; }

 private:
  void showDesk();
  // Shows a number whole: smaller than the art's size when it is too wide for its field.
  static void showNumber(const std::shared_ptr<platform::TextField>& field, int artSize, const std::string& text);
  int ownId() const;
  int roomType() const;

  std::shared_ptr<LibData> _lib;
  std::shared_ptr<MineData> _mineData;
  std::shared_ptr<ConstData> _constData;
  std::shared_ptr<TableStatus> data_;
  std::shared_ptr<CreateRoomData> vipDeskData_;
  bool isPlay_ = false;

  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<platform::DisplayObject> mcPlaying_;
  std::shared_ptr<platform::DisplayObject> btnJoin_;
  std::shared_ptr<platform::DisplayObject> vipMark_;
  std::shared_ptr<platform::TextField> txtDeskIdx_;
  std::shared_ptr<platform::TextField> txtName_;
  std::shared_ptr<platform::TextField> txtBaseScore_;
  std::shared_ptr<platform::TextField> txtStarPos_;
  int deskIdxSize_ = 0;
  int baseScoreSize_ = 0;
  int starPosSize_ = 0;
};

}  // namespace app
