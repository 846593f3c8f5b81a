#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/interfaces/IGameHost.h"
#include "application/view/GetSingleClassSprite.h"
#include "platform/core/Scope.h"

namespace platform {
class Event;
class Loop;
class NetService;
class SecretStore;
class Settings;
}  // namespace platform

namespace application {

class Control;
class RememberedAccount;
class StartupChain;
class View;

// The lobby's main object: the root view (its only child), the controller hub with the start-up chain, the
// login link's requests and packets, the back key's question, and the host a loaded game module calls back.
// The lobby's life is the program's: what it builds lives as long as it.
class VantorGame : public GetSingleClassSprite, public app::IGameHost {
 public:
  static constexpr const char* QUIT_TEXT = "确定需要退出吗?";

  // What the program gives the lobby: ending the loop with a code, waiting frames, opening an address.
  struct Program {
    std::function<void(int code)> exit;
    std::function<void(int frames, std::function<void()> fn)> afterFrames;
    std::function<bool(const std::string& url)> openAddress;
    // The program's settings, which win over a hosted module's own (none: the module's file only).
    const platform::Settings* settings = nullptr;
  };

  // Builds everything and runs the start-up queue. `installed`: the lobby's own version number.
  static std::shared_ptr<VantorGame> create(platform::Scope& owner, platform::Loop& loop, platform::NetService* net,
                                            Program program, double installed);
  VantorGame(platform::Scope& owner, platform::Loop& loop, platform::NetService* net, Program program);
  ~VantorGame() override;

  // Host callbacks.
  // Closes every window, then shows one alert with the text.
  void showAlert(const std::string& text) override;
  // Passed down through the root view and the scene to the hall's room strip.
  void showRoomList(bool show = true) override;
  // The logged-in player's gold from the module's record, and the hall's panel redrawn; nothing with nobody
  // logged in.
  void updateUser(const app::IGameUser& user) override;
  // The module's music switch becomes the lobby's sound switch.
  void setMusic(bool on) override;
  // The scene unloads the module, memory is released, the room list shows again.
  void quitChild() override;
  // Ends the lobby with 0; a hosted module's unload path runs first.
  void quit();
  void sendScore(const std::string& value);
  void gameConnectFuc(const std::string&) {}

  Control& control() const { return *_control; }
  View& view() const { return *_view; }

 private:
  void start(double installed);
  void startGame();
  void onKeyDown(platform::Event& event);
  void onPlayVoice(platform::Event& event);
  void onSendData(platform::Event& event);
  void onConnectStates(platform::Event& event);
  void onGetData(platform::Event& event);
  void onLoadProgress(platform::Event& event);
  void onEnterGame(platform::Event& event);

  platform::Scope scope_;
  platform::Loop& loop_;
  platform::NetService* net_;
  Program program_;
  std::shared_ptr<View> _view;
  std::shared_ptr<Control> _control;
  std::unique_ptr<StartupChain> chain_;
  std::unique_ptr<platform::SecretStore> secrets_;
  std::unique_ptr<RememberedAccount> account_;
  bool quitting_ = false;
};

}  // namespace application
