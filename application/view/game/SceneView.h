#pragma once

#include <memory>

#include "application/view/GetSingleClassSprite.h"
#include "platform/core/Scope.h"

namespace platform {
class DisplayObjectContainer;
class Loop;
class NetService;
class Settings;
}  // namespace platform

namespace app {
class IGame;
class IGameHost;
}  // namespace app

namespace application {

class GameListHall;

// The scene: the hall below and, above it, the container the hosted games show in.
class SceneView : public GetSingleClassSprite {
 public:
  // Everything it starts belongs to a scope of its own, a child of `owner`.
  static std::shared_ptr<SceneView> create(platform::Scope& owner, platform::Loop& loop);
  SceneView(platform::Scope& owner, platform::Loop& loop);
  ~SceneView() override;

  // The host a module is handed, the network it runs on and the settings that win over its own.
  void setHost(std::weak_ptr<app::IGameHost> host, platform::NetService* net, const platform::Settings* settings);

  // The hall is built.
  void showList();
  // Passed on to the hall's room strip.
  void showRoomList(bool show = true);
  // The login server has ended its lists: the strip is rebuilt from the rooms of game 1.
  void switchGameList();
  // Leaves the hosted game: disposed at once, its code unloaded once nothing of it can run.
  void quitGame();

  // The hosted module, or none.
  const std::shared_ptr<app::IGame>& game() const { return game_; }
  GameListHall& gameListHall() const { return *hall_; }

 private:
  void init();

  platform::Scope scope_;
  [[maybe_unused]] platform::Loop& loop_;
  std::weak_ptr<app::IGameHost> host_;
  platform::NetService* net_ = nullptr;
  const platform::Settings* settings_ = nullptr;
  std::shared_ptr<GameListHall> hall_;
  // Above the hall: what a chosen room loads shows here.
  std::shared_ptr<platform::DisplayObjectContainer> container_;
  std::shared_ptr<app::IGame> game_;
};

}  // namespace application
