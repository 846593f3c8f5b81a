#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "application/view/GetSingleClassSprite.h"
#include "platform/core/Scope.h"

namespace platform {
class DisplayObjectContainer;
class Loop;
}  // namespace platform

namespace app {
class HasDataEvent;
struct SocketData;
}  // namespace app

namespace application {

class GlobalTipControl;
class LoadingView;
class SceneView;
class WindowsCommonListView;
class WindowsControl;

// The lobby's root view: from bottom to top the scene (the hall and the games), the loading bar, the tip
// layer and the window stack, with the window control listening on it. It turns every login-server reply into
// the lobby's records and screens.
class View : public GetSingleClassSprite {
 public:
  // What a server may make the lobby keep: more games or rooms than this are dropped, with one line each.
  static constexpr std::size_t MAX_GAMES = 100;
  static constexpr std::size_t MAX_ROOMS_PER_GAME = 1000;

  static constexpr const char* BUSY = "busy";
  static constexpr const char* LOGIN = "login";
  static constexpr const char* REGIST = "regist";
  static constexpr const char* NAME_USED_TEXT = "用户名已经被使用！";
  static constexpr const char* WRONG_ACCOUNT_TEXT = "账号错误！";
  static constexpr const char* WRONG_PASSWORD_TEXT = "密码错误！";
  static constexpr const char* ACCOUNT_IN_USE_TEXT = "该账号正在使用！";

  // Everything it starts belongs to a scope of its own, a child of `owner`; `exitApp` ends the lobby (the
  // back key's question).
  static std::shared_ptr<View> create(platform::Scope& owner, platform::Loop& loop, std::function<void()> exitApp);
  View(platform::Scope& owner, platform::Loop& loop);
  ~View() override;

  // The login window when nobody is logged in, then the hall, then the tooltip control on the tip layer.
  void showList();
  void showLogin();
  void showRoomList(bool show = true);
  // The loading bar at that percentage, shown while below 100.
  void handleLoad(double percent);
  // A packet of the login link: main command 1 goes to the reply dispatch, every other one is ignored.
  void handleSocketData(app::SocketData& packet);
  // Whether the root view's children take pointer input.
  void setInputEnabled(bool on);

  WindowsCommonListView& windows() const { return *windows_; }
  SceneView& sceneView() const { return *scene_; }
  LoadingView& loadingView() const { return *loading_; }
  // None until showList.
  GlobalTipControl* tipControl() const { return tipControl_.get(); }

 private:
  void init(std::function<void()> exitApp);
  void dispatch(app::SocketData& packet);
  void registResult(app::SocketData& packet);
  void loginResult(app::SocketData& packet);
  void loggedIn(const struct LoginReply& reply);
  void gameRecord(app::SocketData& packet);
  void roomRecord(app::SocketData& packet);
  void deskConfig(app::SocketData& packet);
  void onShowTips(app::HasDataEvent& event);
  void onShowLogin(app::HasDataEvent& event);

  platform::Scope scope_;
  platform::Loop& loop_;
  std::shared_ptr<SceneView> scene_;
  std::shared_ptr<LoadingView> loading_;
  std::shared_ptr<platform::DisplayObjectContainer> tipLayer_;
  std::shared_ptr<WindowsCommonListView> windows_;
  std::unique_ptr<WindowsControl> windowsControl_;
  std::shared_ptr<GlobalTipControl> tipControl_;
};

}  // namespace application
