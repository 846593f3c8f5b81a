#include "app/view/View.h"

#include "app/control/socket/SocketData.h"
#include "app/event/HasDataEvent.h"
#include "app/event/WindowEvents.h"
#include "app/view/common/GlobalTipControl.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/loading/LoadingView.h"
#include "app/view/windows/AbstractWindowsView.h"
#include "app/view/windows/WindowsCommonListView.h"
#include "app/view/windows/WindowsControl.h"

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
  _windowsControl = std::make_shared<WindowsControl>(self(), _windows);
  _tipControl = std::make_shared<GlobalTipControl>(_tipLayer);
  listen(AbstractWindowsView::CLOSE_WINDOW, this, &View::onCloseWindow);
  listen(SHOW_TIP, this, &View::onShowTip);
  _fightView->setVisible(false);
  addChild(_loadingView);
}

void View::onCloseWindow(HasDataEvent& event) {
  if (const auto* data = event.dataAs<WindowNameData>(); data && _windows && !viewDisposed_) {
    _windows->ClearWindow(data->namer);
  }
}

void View::onShowTip(HasDataEvent& event) {
  if (const auto* data = event.dataAs<TipData>(); data && _tipControl && !viewDisposed_) {
    _tipControl->show(data->text, data->bgAlpha, data->target);
  }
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
  removeListenersOf(this);
  _curActList.clear();
  _loadingView->dispose();
  if (_windowsControl) {
    _windowsControl->dispose();
  }
  if (_windows) {
    _windows->dispose();
  }
  for (const auto& part : {_fightView, _hallView}) {
    if (part) {
      part->dispose();
    }
  }
  if (_tipControl) {
    _tipControl->dispose();
  }
  if (_tipLayer) {
    _tipLayer->dispose();
  }
  removeChildren();
  PublicFunction::forceGc();
  GetSingleClassSprite::dispose();
}

}  // namespace app
