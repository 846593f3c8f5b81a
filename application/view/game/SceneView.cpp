#include "application/view/game/SceneView.h"

#include "app/interfaces/IGame.h"
#include "app/interfaces/IGameHost.h"
#include "application/view/game/GameListHall.h"
#include "platform/display/Sprite.h"

namespace application {

std::shared_ptr<SceneView> SceneView::create(platform::Scope& owner, platform::Loop& loop) {
  auto scene = std::make_shared<SceneView>(owner, loop);
  scene->init();
  return scene;
}

SceneView::SceneView(platform::Scope& owner, platform::Loop& loop)
    : scope_(owner),
      loop_(loop),
      hall_(GameListHall::create(scope_, loop)),
      container_(std::make_shared<platform::Sprite>()) {}

SceneView::~SceneView() = default;

void SceneView::init() {
  addChild(hall_);
  addChild(container_);
}

void SceneView::setHost(std::weak_ptr<app::IGameHost> host, platform::NetService* net,
                        const platform::Settings* settings) {
  host_ = std::move(host);
  net_ = net;
  settings_ = settings;
}

void SceneView::showList() { hall_->showList(); }

void SceneView::showRoomList(bool show) { hall_->showRoomList(show); }

void SceneView::switchGameList() { hall_->updateList(); }

void SceneView::quitGame() {}

}  // namespace application
