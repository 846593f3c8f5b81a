#pragma once

#include <memory>

#include "application/view/GetSingleClassSprite.h"

namespace application {

class GameListHall;

// The scene: the hall and, above it, the area where games load (the hosting of modules comes with it).
class SceneView : public GetSingleClassSprite {
 public:
  static std::shared_ptr<SceneView> create();
  SceneView();
  ~SceneView() override;

  // The hall is built.
  void showList();
  // Passed on to the hall's room strip.
  void showRoomList(bool show = true);
  // The login server has ended its lists: the strip is rebuilt from the rooms of game 1.
  void switchGameList();

  GameListHall& hall() const { return *hall_; }

 private:
  std::shared_ptr<GameListHall> hall_;
};

}  // namespace application
