#pragma once

#include <deque>
#include <memory>

#include "app/view/GetSingleClassSprite.h"

namespace app {

class GlobalTipControl;
class HasDataEvent;
class LoadingView;
class WindowsCommonListView;
class WindowsControl;
struct SocketData;

// The module's main view: the loading screen, then the layers of the running module (hall, table,
// windows, tips), and the queue of every message the servers send.
class View : public GetSingleClassSprite {
 public:
  static constexpr const char* SHOW_WINDOW = "SHOW_WINDOW";
  static constexpr const char* SHOW_TIP = "SHOW_TIP";
  static constexpr const char* QUIT_GAME = "QUIT_GAME";
  static constexpr const char* REQUEST_GLOBAL_WINDOW = "REQUEST_GLOBAL_WINDOW";

  // Use create(): the layers are children, added once the view is held by a shared_ptr.
  static std::shared_ptr<View> create();
  View();
  ~View() override;

  void handleLoad(double percent);
  // Builds the hall, the table, the windows and the tips; once only.
  void showList();
  bool isListShown() const { return _hallView != nullptr; }
  // Queues a received packet; packets wait until the layers are built.
  void handleGetData(std::shared_ptr<SocketData> socketData);
  const std::deque<std::shared_ptr<SocketData>>& queue() const { return _curActList; }

  LoadingView& loadingView() { return *_loadingView; }
  // The table view, or none before showList.
  const std::shared_ptr<platform::Sprite>& fightView() const { return _fightView; }
  const std::shared_ptr<WindowsCommonListView>& windows() const { return _windows; }
  // The table takes pointer input, or not (after a stand-up request until the table is next reset).
  void setTableInput(bool enabled);
  void rightClick();
  void dispose() override;

 private:
  void onCloseWindow(HasDataEvent& event);
  void onShowTip(HasDataEvent& event);

  std::shared_ptr<LoadingView> _loadingView;
  std::shared_ptr<WindowsCommonListView> _windows;
  std::shared_ptr<platform::Sprite> _hallView;
  std::shared_ptr<platform::Sprite> _fightView;
  std::shared_ptr<platform::Sprite> _tipLayer;
  std::shared_ptr<WindowsControl> _windowsControl;
  std::shared_ptr<GlobalTipControl> _tipControl;
  std::deque<std::shared_ptr<SocketData>> _curActList;
  bool viewDisposed_ = false;
};

}  // namespace app
