#include "app/view/View.h"

#include "app/control/socket/SocketData.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/loading/LoadingView.h"
#include "app/view/windows/WindowsCommonListView.h"

namespace app {
namespace {

std::shared_ptr<platform::Sprite> layer(const char* name) {
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->setName(name);
  return sprite;
}

}  // namespace

std::shared_ptr<View> View::create() {
  auto view = std::make_shared<View>();
  view->addChild(view->_loadingView);
  return view;
}

View::View() : _loadingView(std::make_shared<LoadingView>()) { setName("mainView"); }

View::~View() = default;

void View::handleLoad(double percent) {
  if (viewDisposed_) {
    return;
  }
  _loadingView->update(percent);
  _loadingView->setVisible(percent < 100);
}

void View::showList() {
  if (viewDisposed_ || isListShown()) {
    return;
  }
  _windows = std::make_shared<WindowsCommonListView>();
  _hallView = layer("hallView");
  _fightView = layer("fightView");
  _tipLayer = layer("tipLayer");
  _tipLayer->setMouseEnabled(false);
  _tipLayer->setMouseChildren(false);
  addChild(_hallView);
  addChild(_fightView);
  addChild(_windows);
  addChild(_tipLayer);
  _fightView->setVisible(false);
  addChild(_loadingView);
}

void View::handleGetData(std::shared_ptr<SocketData> socketData) {
  if (viewDisposed_ || !socketData) {
    return;
  }
  _curActList.push_back(std::move(socketData));
}

void View::setTableInput(bool enabled) {
  if (_fightView) {
    _fightView->setMouseChildren(enabled);
  }
}

void View::rightClick() {}

void View::dispose() {
  if (viewDisposed_) {
    return;
  }
  viewDisposed_ = true;
  _curActList.clear();
  _loadingView->dispose();
  if (_windows) {
    _windows->dispose();
  }
  for (const auto& part : {_fightView, _hallView, _tipLayer}) {
    if (part) {
      part->dispose();
    }
  }
  removeChildren();
  PublicFunction::forceGc();
  GetSingleClassSprite::dispose();
}

}  // namespace app
