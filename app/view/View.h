#pragma once

#include <deque>
#include <memory>
#include <string>

#include "app/view/ScopedView.h"

namespace platform {
class Loop;
}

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
class View : public ScopedView {
 public:
  // Use create(): the layers are children, added once the view is held by a shared_ptr. The owner is
  // GameKov's scope; the layers' scopes are children of the view's.
  // The loop runs the layers' timers and tweens.
  static std::shared_ptr<View> create(platform::Scope& owner, platform::Loop* loop);
  View(platform::Scope& owner, platform::Loop* loop);
  ~View() override;

  void handleLoad(double percent);
  // The module's packages are in: the table's pictures are decoded now, before the loading view, hidden in this
  // same step, leaves the screen, rather than when the table is made at the connection.
  void decodeTableArt();
  // Builds the hall, the table, the windows and the tips; once only.
  void showList();
  // The module's art failed to load: the loading view goes and the alert shows, over nothing of the room.
  void showLoadFailure(const std::string& text);
  bool isListShown() const { return _hallView != nullptr; }
  // What the queue holds at most while the table is busy: a server that floods it meanwhile loses what comes
  // past that (each such message dropped with a diagnostic line), not the client its memory.
  static constexpr std::size_t MAX_QUEUED_MESSAGES = 10000;
  static constexpr std::size_t MAX_QUEUED_BYTES = std::size_t{64} << 20;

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
  // The table takes pointer input, or not (after a stand-up request until the table is next reset).
  void setTableInput(bool enabled);
  void rightClick();
  void dispose() override;

  platform::Loop* loop() const { return loop_; }
  // Hands the own record to the host: UPDATE_USER_INFO up to the module's main class.
  void updateUserInfo(const UserInfo& user);

 private:
  void buildWindows();
  void drain();
  void handleOne(const SocketData& data);
  void enterTable(const SocketData& data);
  void handleGameMessage(const SocketData& data);
  // Talk (3/2) and news (5/1 to 5/3).
  void handleTalk(const SocketData& data);
  bool isBusying() const;
  void onBusyingOver(HasDataEvent& event);
  void onGameEndClose(HasDataEvent& event);
  void onEatSelect(HasDataEvent& event);
  // The player's own problem report: a picture of the whole screen, then the report window.
  void onAdmitBug(HasDataEvent& event);
  void onCloseWindow(HasDataEvent& event);
  void onShowTip(HasDataEvent& event);

  std::shared_ptr<LoadingView> _loadingView;
  std::shared_ptr<WindowsCommonListView> _windows;
  std::shared_ptr<HallView> _hallView;
  std::shared_ptr<FightView> _fightView;
  std::shared_ptr<platform::Sprite> tipLayer_;
  std::shared_ptr<WindowsControl> _windowsControl;
  std::shared_ptr<GlobalTipControl> tipControl_;
  std::unique_ptr<RoomMessageRouter> router_;
  platform::Loop* loop_;
  std::deque<std::shared_ptr<SocketData>> _curActList;
  std::size_t queuedBytes_ = 0;
  bool draining_ = false;
  bool loadFailed_ = false;
};

}  // namespace app
