#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scope.h"

namespace platform {
class Event;
}

namespace application {

class Control;
class WindowsCommonListView;

// The start-up chain from the queue's end to the game: the version check (busy, then a question when a newer
// version exists), the small-game list (busy), then the game. Driven only by LOAD_GLOBAL_COMPLETE on the
// hub and by the version reply, so no two phases overlap.
class StartupChain {
 public:
  static constexpr const char* CHECK_UPDATE_BUSY = "正在检查版本更新!";
  static constexpr const char* LITTLE_GAME_BUSY = "正在获取游戏数据!";
  static constexpr int EXIT_FRAMES = 24;

  // What the chain does to the lobby around it.
  struct Lobby {
    // The loading bar at a percentage (hidden at 100).
    std::function<void(int percent)> handleLoad;
    // The game starts: the lists shown, input off, the login link connecting.
    std::function<void()> startGame;
    // Opens an address in the system browser.
    std::function<bool(const std::string& url)> openAddress;
    // Runs fn after that many display frames.
    std::function<void(int frames, std::function<void()> fn)> afterFrames;
    // Ends the lobby.
    std::function<void()> quit;
  };

  // installed: the lobby's own version number; portalHosts: where a download page may be, besides the web
  // service's host.
  StartupChain(platform::Scope& owner, const std::shared_ptr<Control>& control, WindowsCommonListView& windows,
               Lobby lobby, double installed, std::vector<std::string> portalHosts);

 private:
  void onProgress(platform::Event& event);
  void onComplete(platform::Event& event);
  void checkUpdate();
  void versionReply(const std::string& text);
  void versionFault();
  void askUpgrade(bool forced, const std::string& text);
  void upgrade(bool forced);
  void goOn();

  platform::Scope scope_;
  Control& control_;
  WindowsCommonListView& windows_;
  Lobby lobby_;
  double installed_;
  std::vector<std::string> portalHosts_;
  std::string downloadUrl;
};

}  // namespace application
