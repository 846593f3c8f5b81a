#pragma once

#include <memory>
#include <string>

#include "app/interfaces/IGame.h"
#include "app/view/ScopedView.h"

namespace platform {
class LabelButton;
class Loop;
class NetService;
}  // namespace platform

namespace app {

class Control;
class HasDataEvent;
class Http;
class IGameHost;
class UserInfo;
class View;

// The Tolvane module's main object: builds the controller hub and the main view, keeps the host, drives the
// module from start to leave, and sends and records every request the module's views raise. Made without a
// host it shows a "Test" button that starts test mode with a built-in room and player.
class GameKov : public ScopedView, public IGame {
 public:
  static constexpr const char* TEST_LABEL = "Test";
  // Shown when a package of the module's art cannot be loaded.
  static constexpr const char* LOAD_FAILED_TEXT = "游戏加载失败！";

  // Use create(): the handlers and children need the object held by a shared_ptr. Everything of the module
  // belongs to a child of `owner` (the loaded module's scope). The module runs on `loop`; without `net` it
  // connects nowhere.
  static std::shared_ptr<GameKov> create(platform::Scope& owner, platform::Loop* loop, platform::NetService* net);
  GameKov(platform::Scope& owner, platform::Loop* loop, platform::NetService* net);
  ~GameKov() override;

  std::shared_ptr<platform::DisplayObject> displayObject() override { return self(); }
  void getParent(std::shared_ptr<IGameHost> host) override;
  void selfLoadComplete(std::shared_ptr<RoomInfo> roomInfo, const HostUserInfo& userInfo, const std::string& banWord,
                        bool isUserAgreeCamera, const std::string& webBaseUrl) override;
  void dispose() override;
  void rightClick() override;

  // Hands the own record to the host after a score update; nothing without a host.
  void updateUserInfo(const UserInfo& user);

  // What the module is made of, for the programs and tests that look inside.
  Control& control() { return *_control; }
  View& view() { return *_view; }
  const std::shared_ptr<platform::LabelButton>& testButton() const { return testButton_; }
  // Everything the module still has that can run its code: 0 once it is disposed.
  std::size_t liveCount() const { return scope().liveCount(); }

 private:
  void init();
  void doTest();
  void onLoadProgress(HasDataEvent& event);
  void onLoadComplete(HasDataEvent& event);
  void onLoadError(HasDataEvent& event);
  void onConnectStates(HasDataEvent& event);
  void onGetData(HasDataEvent& event);
  void sendDataHandle(HasDataEvent& event);
  void onPlayVoice(HasDataEvent& event);
  void onChangeVoice(HasDataEvent& event);
  void onQuitGame(HasDataEvent& event);
  void onRequestGlobalWindow(HasDataEvent& event);
  void onUpdateUserInfo(HasDataEvent& event);
  void sendLogin();
  void alertAndLeave(const std::string& text);
  void quitGame();
  void stopTestButton();
  void retireTestButton();

  platform::Loop* loop_;
  platform::NetService* net_;
  std::shared_ptr<Http> http_;
  std::shared_ptr<Control> _control;
  std::shared_ptr<View> _view;
  std::shared_ptr<IGameHost> _parent;
  std::shared_ptr<platform::LabelButton> testButton_;
  platform::ListenerId testListener_ = 0;
  bool started_ = false;
  bool leaving_ = false;
};

}  // namespace app
