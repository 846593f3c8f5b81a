#pragma once

#include <memory>

#include "app/view/ScopedView.h"

namespace platform {
class DisplayObject;
class Event;
class Loop;
class TextField;
}  // namespace platform

namespace app {

class CreateRoomData;
class HasDataEvent;
class TableCheckPassView;
class TableListView;
class UserInfo;

// The room's hall: its name, the list of tables, quit and quick join, and the table number and password
// dialog of rooms of player-created tables.
class HallView : public ScopedView {
 public:
  static constexpr int QUICK_JOIN_COOL_DOWN_MS = 2000;

  // The loop runs the quick-join cool-down (without one, quick join answers once). The hall's listeners,
  // cool-down and dialog belong to its scope, a child of `owner` (the main view's).
  static std::shared_ptr<HallView> create(platform::Scope& owner, platform::Loop* loop);
  explicit HallView(platform::Scope& owner);
  ~HallView() override;

  const std::shared_ptr<TableListView>& tableView() const { return tableView_; }
  // The leave request 2/5 with the own id.
  void quitHandle();
  // Does nothing for two seconds after each accepted press.
  void quickJoin();
  bool quickJoinEnabled() const { return quickJoinFlag_; }
  void addVipCreatedDesk(const std::shared_ptr<CreateRoomData>& desk);
  void editCreatedDesk(const std::shared_ptr<CreateRoomData>& desk);
  void removeDesk(int tableId);
  // The own room record after the login record and score updates; the hall shows nothing of it.
  void updateMineUserInfo(const std::shared_ptr<UserInfo>& player);
  const std::shared_ptr<UserInfo>& mineUserInfo() const { return mine_; }
  bool creatorSitDown(int tableId);
  // The open table dialog, or none.
  std::shared_ptr<TableCheckPassView> passDialog() const;

  const std::shared_ptr<platform::DisplayObject>& art() const { return art_; }

  void dispose() override;

 private:
  void build(platform::Loop* loop);
  void doShowEnterPassWord(HasDataEvent& event);

  std::shared_ptr<TableListView> tableView_;
  std::shared_ptr<platform::DisplayObject> art_;
  std::weak_ptr<TableCheckPassView> dialog_;
  std::shared_ptr<UserInfo> mine_;
  platform::Loop* loop_ = nullptr;
  bool quickJoinFlag_ = true;
};

}  // namespace app
