#pragma once

#include <memory>

#include "app/view/GetSingleClassSprite.h"

namespace app {

class CreateRoomData;
class TableListView;
class UserInfo;

// The room's hall: its art and the table list that the message routing drives, and the leave request.
// The buttons, the rows and the dialogs come with the hall.
class HallView : public GetSingleClassSprite {
 public:
  static constexpr const char* ART = "room_link";

  static std::shared_ptr<HallView> create();
  HallView();
  ~HallView() override;

  const std::shared_ptr<TableListView>& tableView() const { return _tableView; }
  // Raises the leave request 2/5 with the own player's id.
  void quitHandle();
  void addVipCreatedDesk(const std::shared_ptr<CreateRoomData>& desk);
  void editCreatedDesk(const std::shared_ptr<CreateRoomData>& desk);
  void removeDesk(int tableId);
  // The own record after the login record and after score updates; the hall shows nothing of it.
  void updateMineUserInfo(const std::shared_ptr<UserInfo>& player) { mine_ = player; }
  const std::shared_ptr<UserInfo>& mineUserInfo() const { return mine_; }
  void dispose() override;

 private:
  void init();

  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<TableListView> _tableView;
  std::shared_ptr<UserInfo> mine_;
};

}  // namespace app
