#pragma once

#include <functional>
#include <memory>
#include <string>

#include "application/view/GetSingleClassSprite.h"
#include "platform/core/Scope.h"

namespace platform {
class Event;
class Loop;
class NetService;
class SecretStore;
}  // namespace platform

namespace app {
struct SocketData;
}

namespace application {

class Control;
class LoadingView;
class RememberedAccount;
class StartupChain;
class WindowsCommonListView;

// The lobby's main object: the controller hub with the start-up chain, the loading bar and the window stack,
// the back key's question and the host's callbacks that need no hosted module. The lobby's life is the
// program's: what it builds lives as long as it.
class VantorGame : public GetSingleClassSprite {
 public:
  static constexpr const char* QUIT_TEXT = "确定需要退出吗?";

  // What the program gives the lobby: ending the loop with a code, waiting frames, opening an address.
  struct Program {
    std::function<void(int code)> exit;
    std::function<void(int frames, std::function<void()> fn)> afterFrames;
    std::function<bool(const std::string& url)> openAddress;
  };

  // Builds everything and runs the start-up queue. `installed`: the lobby's own version number.
  static std::shared_ptr<VantorGame> create(platform::Scope& owner, platform::Loop& loop, platform::NetService* net,
                                            Program program, double installed);
  VantorGame(platform::Scope& owner, platform::Loop& loop, platform::NetService* net, Program program);
  ~VantorGame() override;

  // Host callbacks.
  // Closes every window, then shows one alert with the text.
  void showAlert(const std::string& text);
  // The logged-in player's gold from the module's record; nothing with nobody logged in.
  void updateUser(double curGold);
  // The module's music switch becomes the lobby's sound switch.
  void setMusic(bool on);
  // Ends the lobby with 0; `beforeQuit` (a hosted module's unload path) runs first.
  void quit();
  void sendScore(const std::string& value);
  void gameConnectFuc(const std::string&) {}
  std::function<void()> beforeQuit;
  // Runs once the small-game list is in, after the login window opened for a player not logged in and
  // before the login link connects: the lobby's lists.
  std::function<void()> onStartGame;
  // Every login-server packet, for the lobby's reply dispatch.
  std::function<void(const std::shared_ptr<app::SocketData>&)> onSocketData;

  Control& control() const { return *_control; }
  WindowsCommonListView& windows() const { return *windows_; }
  LoadingView& loadingView() const { return *loading_; }

 private:
  void start(double installed);
  void handleLoad(int percent);
  void onKeyDown(platform::Event& event);
  void onPlayVoice(platform::Event& event);
  void onSendData(platform::Event& event);
  void onConnectStates(platform::Event& event);
  void onGetData(platform::Event& event);

  platform::Scope scope_;
  platform::Loop& loop_;
  platform::NetService* net_;
  Program program_;
  std::shared_ptr<Control> _control;
  std::shared_ptr<LoadingView> loading_;
  std::shared_ptr<WindowsCommonListView> windows_;
  std::unique_ptr<StartupChain> chain_;
  std::unique_ptr<platform::SecretStore> secrets_;
  std::unique_ptr<RememberedAccount> account_;
  bool quitting_ = false;
};

}  // namespace application
