#include "application/view/game/SceneView.h"

#include "application/view/game/GameListHall.h"

namespace application {

std::shared_ptr<SceneView> SceneView::create() {
  auto scene = std::make_shared<SceneView>();
  scene->addChild(scene->hall_);
  return scene;
}

SceneView::SceneView() : hall_(std::make_shared<GameListHall>()) {}

SceneView::~SceneView() = default;

void SceneView::showList() { hall_->showList(); }

void SceneView::showRoomList(bool show) { hall_->showRoomList(show); }

void SceneView::switchGameList() { hall_->updateList(); }

}  // namespace application
