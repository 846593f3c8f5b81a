#pragma once

#include <deque>
#include <memory>
#include <string>

#include "app/view/GetSingleClassSprite.h"
#include "platform/core/Scope.h"

namespace app {

class FightView;
class GlobalTipControl;
class HallView;
class HasDataEvent;
class LoadingView;
class RoomMessageRouter;
class UserInfo;
class WindowsCommonListView;
class WindowsControl;
struct SocketData;

// The module's main view: the loading screen, then the layers of the running module (hall, table,
// windows, tips, loading on top), and the one queue of every message the servers send. Messages are
// handled exactly once, in arrival order, while the table's play controller is not busy.
class View : public GetSingleClassSprite {
 public:
  static constexpr const char* SHOW_WINDOW = "SHOW_WINDOW";
  static constexpr const char* SHOW_TIP = "SHOW_TIP";
  static constexpr const char* QUIT_GAME = "QUIT_GAME";
  static constexpr const char* REQUEST_GLOBAL_WINDOW = "REQUEST_GLOBAL_WINDOW";
  static constexpr const char* GAME_END_CLOSE = "GAME_END_CLOSE";
  static constexpr const char* EAT_SELECT = "EAT_SELECT";

  // Use create(): the layers are children, added once the view is held by a shared_ptr. With an owner,
  // the view's timers are counted in (and cancelled with) the owner's scope, the module's for GameKov.
  static std::shared_ptr<View> create(platform::Scope* owner = nullptr);
  explicit View(platform::Scope* owner = nullptr);
  ~View() override;

  void handleLoad(double percent);
  // Builds the hall, the table, the windows and the tips; once only.
  void showList();
  // The module's art failed to load: the loading view goes and the alert shows, over nothing of the room.
  void showLoadFailure(const std::string& text);
  bool isListShown() const { return _hallView != nullptr; }
  // Queues a received packet and, unless the table is busy, handles what waits.
  void handleGetData(std::shared_ptr<SocketData> socketData);
  const std::deque<std::shared_ptr<SocketData>>& queue() const { return _curActList; }
  // Leaves the table: empties and hides it and closes the result window.
  void quitFightView();

  LoadingView& loadingView() { return *_loadingView; }
  // The table view, the hall, the window list: none before showList.
  const std::shared_ptr<FightView>& fightView() const { return _fightView; }
  const std::shared_ptr<HallView>& hallView() const { return _hallView; }
  const std::shared_ptr<WindowsCommonListView>& windows() const { return _windows; }
  bool isTableShown() const;
  bool isViewDisposed() const { return viewDisposed_; }
  // The table takes pointer input, or not (after a stand-up request until the table is next reset).
  void setTableInput(bool enabled);
  void rightClick();
  void dispose() override;

  // For the routing: raises a bubbling data event from the main view.
  template <class Data>
  void raise(const char* type, Data data);
  void raise(const char* type);
  // What the view's timers belong to.
  platform::Scope& scope() { return *scope_; }
  // Hands the own record to the host through the module's main class.
  void updateUserInfo(const UserInfo& user);

 private:
  void buildWindows();
  void drain();
  void handleOne(const SocketData& data);
  void enterTable(const SocketData& data);
  void handleGameMessage(const SocketData& data);
  bool isBusying() const;
  void onBusyingOver(HasDataEvent& event);
  void onGameEndClose(HasDataEvent& event);
  void onEatSelect(HasDataEvent& event);
  void onCloseWindow(HasDataEvent& event);
  void onShowTip(HasDataEvent& event);

  std::unique_ptr<platform::Scope> scope_;
  std::shared_ptr<LoadingView> _loadingView;
  std::shared_ptr<WindowsCommonListView> _windows;
  std::shared_ptr<HallView> _hallView;
  std::shared_ptr<FightView> _fightView;
  std::shared_ptr<platform::Sprite> _tipLayer;
  std::shared_ptr<WindowsControl> _windowsControl;
  std::shared_ptr<GlobalTipControl> _tipControl;
  std::unique_ptr<RoomMessageRouter> router_;
  std::deque<std::shared_ptr<SocketData>> _curActList;
  bool draining_ = false;
  bool loadFailed_ = false;
  bool viewDisposed_ = false;
};

}  // namespace app

#include "app/event/HasDataEvent.h"

namespace app {

template <class Data>
void View::raise(const char* type, Data data) {
  HasDataEvent event(type, std::move(data), true);
  dispatchEvent(event);
}

inline void View::raise(const char* type) {
  HasDataEvent event(type, {}, true);
  dispatchEvent(event);
}

}  // namespace app
