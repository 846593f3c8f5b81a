#pragma once

#include <functional>
#include <memory>

#include "application/view/GetSingleClassSprite.h"
#include "application/view/game/CameraConsent.h"
#include "application/view/game/ModuleHost.h"
#include "platform/core/Scope.h"

// ModuleHost.h declares the loop, the network service, the settings and the game.
namespace platform {
class Camera;
class DisplayObjectContainer;
class Event;
}  // namespace platform

namespace app {
class IGameHost;
class RoomInfo;
}  // namespace app

namespace application {

class GameListHall;
struct UserInfo;

// The scene: the hall below and, above it, the container the hosted games show in. A room click
// (ENTER_ONE_GAME) loads the room's game module, gold allowing, and hands it its host and start data; leaving
// disposes it and unloads its code. One game at a time: a click while one loads or is hosted does nothing.
class SceneView : public GetSingleClassSprite {
 public:
  static constexpr const char* LOAD_FAILED_TEXT = "游戏加载失败！";
  static constexpr const char* GOLD_NEEDED_TEXT = "进入此游戏至少需要";
  static constexpr const char* GOLD_TEXT = "金币";
  // The camera the consent is asked of; by default the setting "camera" ("none", "v4l2", "synthetic").
  using CameraMaker = std::function<std::unique_ptr<platform::Camera>(platform::Loop& loop)>;

  // Everything it starts belongs to a scope of its own, a child of `owner`.
  static std::shared_ptr<SceneView> create(platform::Scope& owner, platform::Loop& loop);
  SceneView(platform::Scope& owner, platform::Loop& loop);
  ~SceneView() override;

  // The host a module is handed, the network it runs on and the settings that win over its own.
  void setHost(std::weak_ptr<app::IGameHost> host, platform::NetService* net, const platform::Settings* settings);
  void setCameraMaker(CameraMaker maker) { cameraMaker_ = std::move(maker); }

  // The hall is built; with cameras allowed, the camera is asked for the player's consent.
  void showList();
  // Passed on to the hall's room strip.
  void showRoomList(bool show = true);
  // The login server has ended its lists: the strip is rebuilt from the rooms of game 1.
  void switchGameList();
  // Leaves the hosted game (or the load under way): disposed at once, even inside its own handler, the
  // container emptied, the hall taking input, memory released; its code is unloaded on the loop once nothing
  // of it can run.
  void quitGame();

  // The hosted module, or none.
  const std::shared_ptr<app::IGame>& game() const { return module_.game(); }
  GameListHall& gameListHall() const { return *hall_; }
  // What a room click may start now: nothing loads, is hosted or is still being unloaded.
  bool idle() const { return module_.state() == ModuleHost::State::Idle; }
  bool cameraAgreed() const { return consent_.agreed(); }

 private:
  void init();
  void onEnterGame(platform::Event& event);
  void enterGame(int gameId);
  void onProgress(std::uint64_t loaded, std::uint64_t total);
  void onLoaded();
  void onLoadFailed(const std::string& reason);
  void clearGameLoader();
  void alert(const std::string& text);

  platform::Scope scope_;
  platform::Loop& loop_;
  std::weak_ptr<app::IGameHost> host_;
  platform::NetService* net_ = nullptr;
  const platform::Settings* settings_ = nullptr;
  std::shared_ptr<GameListHall> hall_;
  // Above the hall: what a chosen room loads shows here.
  std::shared_ptr<platform::DisplayObjectContainer> container_;
  ModuleHost module_;
  CameraConsent consent_;
  CameraMaker cameraMaker_;
  // The room and player of the load under way, handed to the module as they were chosen.
  std::shared_ptr<app::RoomInfo> room_;
  std::shared_ptr<UserInfo> user_;
  int lastPercent_ = -1;
};

}  // namespace application
