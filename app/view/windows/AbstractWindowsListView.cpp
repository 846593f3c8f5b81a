#include "app/view/windows/AbstractWindowsListView.h"

#include <charconv>

#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/WindowEvents.h"
#include "app/model/PublicStaticData.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/windows/AbstractWindowsView.h"
#include "app/view/windows/MaskView.h"
#include "platform/core/Easing.h"
#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/core/Tweener.h"
#include "platform/display/DisplayTweens.h"
#include "platform/display/Sprite.h"

namespace app {
namespace {

// The name with its last numLen characters read as a number N and replaced by N + 1; numLen becomes the
// number of digits of N + 1. With numLen 0, "0" is appended.
std::string nextNumberedName(const std::string& name, int& numLen) {
  if (numLen <= 0 || static_cast<std::size_t>(numLen) > name.size()) {
    numLen = 1;
    return name + "0";
  }
  const std::size_t stem = name.size() - static_cast<std::size_t>(numLen);
  unsigned long long number = 0;
  std::from_chars(name.data() + stem, name.data() + name.size(), number);
  const std::string next = std::to_string(number + 1);
  numLen = static_cast<int>(next.size());
  return name.substr(0, stem) + next;
}

}  // namespace

AbstractWindowsListView::AbstractWindowsListView(platform::Scope& owner, platform::Loop* loop)
    : ScopedView(owner), loop_(loop) {
  if (loop != nullptr) {
    tweener_ = std::make_unique<platform::Tweener>(*loop);
  }
  // Disposing the owner's scope closes the windows, whose art and handlers are the module's.
  closeOnDispose_ = scope().add([this] { ClearAllWindow(); });
}

void AbstractWindowsListView::startListening() {
  listenTo(self(), Events::CLOSE_WINDOW, this, &AbstractWindowsListView::onCloseWindow);
  listenTo(self(), Events::ACTIVE_WINDOW, this, &AbstractWindowsListView::onActiveWindow);
}

AbstractWindowsListView::~AbstractWindowsListView() {
  // The scope's cancel must not reach a stack that is half destroyed.
  scope().remove(closeOnDispose_);
}

std::shared_ptr<AbstractWindowsView> AbstractWindowsListView::windowIn(
    const std::shared_ptr<platform::DisplayObject>& holder) {
  const auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(holder);
  if (!container || container->numChildren() == 0) {
    return nullptr;
  }
  return std::dynamic_pointer_cast<AbstractWindowsView>(container->getChildAt(0));
}

std::vector<std::shared_ptr<platform::DisplayObject>> AbstractWindowsListView::windowContain() const {
  return children();
}

std::vector<std::string> AbstractWindowsListView::windowNames() const {
  std::vector<std::string> names;
  for (const auto& holder : children()) {
    names.push_back(holder->name());
  }
  return names;
}

std::shared_ptr<platform::DisplayObject> AbstractWindowsListView::holderOf(const std::string& name) const {
  for (const auto& holder : children()) {
    if (holder->name() == name) {
      return holder;
    }
  }
  return nullptr;
}

std::shared_ptr<AbstractWindowsView> AbstractWindowsListView::GetWindow(const std::string& name) const {
  return windowIn(holderOf(name));
}

bool AbstractWindowsListView::AddView(const std::shared_ptr<AbstractWindowsView>& view, int numLen, double lastViewX,
                                      double lastViewY) {
  if (!view || isDisposed() || view->isDisposed()) {
    return false;
  }
  const auto holders = children();
  for (const auto& holder : holders) {
    const auto open = windowIn(holder);
    if (!open || open->Name() != view->Name()) {
      continue;
    }
    if (open->IsOnlyOne()) {
      view->Dispose();
      return false;
    }
    view->setWindowName(nextNumberedName(view->Name(), numLen));
    AddView(view, numLen, open->X(), open->Y());
    return false;
  }
  if (view->IsNeedScaleShow()) {
    ScaleChangeMovie(view);
  } else {
    NoScaleShowMovie(view);
  }
  if (numLen != 0) {
    view->setPosition(lastViewX + sameSeek, lastViewY + sameSeek);
  }
  if (view->IsNeedMask() && !holderOf(MaskView::MASK_NAME)) {
    addMask();
  }
  return true;
}

std::shared_ptr<platform::DisplayObject> AbstractWindowsListView::makeHolder(
    const std::shared_ptr<AbstractWindowsView>& view) {
  auto holder = std::make_shared<platform::Sprite>();
  holder->setName(view->Name());
  addChild(holder);
  holder->addChild(view);
  return holder;
}

void AbstractWindowsListView::ScaleChangeMovie(const std::shared_ptr<AbstractWindowsView>& view) {
  const auto holder = makeHolder(view);
  view->setPosition(-view->width() / 2, -view->height() / 2);
  holder->setPosition(PublicStaticData::STAGE_W / 2.0, PublicStaticData::STAGE_H / 2.0);
  if (!tweener_) {
    return;
  }
  holder->setScale(0);
  // The window's tween: it ends when the window closes.
  tweener_->to(holder, {platform::tweenScaleX(holder, 1), platform::tweenScaleY(holder, 1)},
               {.duration = SCALE_SHOW_SECONDS, .ease = platform::ease::backOut}, &view->scope());
}

void AbstractWindowsListView::NoScaleShowMovie(const std::shared_ptr<AbstractWindowsView>& view) {
  makeHolder(view)->setPosition(0, 0);
}

void AbstractWindowsListView::addMask() {
  const auto mask = MaskView::create(scope());
  mask->setWindowName(MaskView::MASK_NAME);
  AddView(mask);
  const auto holder = holderOf(MaskView::MASK_NAME);
  const auto& holders = children();
  for (int i = 0; i < static_cast<int>(holders.size()); ++i) {
    const auto window = windowIn(holders[static_cast<std::size_t>(i)]);
    if (window && window->IsNeedMask()) {
      setChildIndex(holder, std::max(i - 1, 0));
      return;
    }
  }
}

bool AbstractWindowsListView::anyNeedsMask() const {
  for (const auto& holder : children()) {
    const auto window = windowIn(holder);
    if (window && window->IsNeedMask()) {
      return true;
    }
  }
  return false;
}

void AbstractWindowsListView::closeHolder(const std::shared_ptr<platform::DisplayObject>& holder) {
  if (const auto window = windowIn(holder)) {
    window->Dispose();
  }
  PublicFunction::ClearContain(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(holder));
  removeChild(holder);
}

void AbstractWindowsListView::ClearWindow(const std::string& name) {
  const auto holder = holderOf(name);
  if (!holder) {
    return;
  }
  closeHolder(holder);
  if (const auto mask = holderOf(MaskView::MASK_NAME); mask && !anyNeedsMask()) {
    closeHolder(mask);
  }
}

void AbstractWindowsListView::ClearAllWindow() {
  while (numChildren() > 0) {
    closeHolder(getChildAt(numChildren() - 1));
  }
}

void AbstractWindowsListView::onCloseWindow(HasDataEvent& event) {
  if (const auto* data = event.dataAs<WindowNameData>(); data && !isDisposed()) {
    ClearWindow(data->namer);
  }
}

void AbstractWindowsListView::onActiveWindow(HasDataEvent& event) {
  const auto* data = event.dataAs<WindowNameData>();
  if (data == nullptr || isDisposed()) {
    return;
  }
  if (const auto holder = holderOf(data->namer)) {
    setChildIndex(holder, numChildren() - 1);
  }
}

void AbstractWindowsListView::dispose() {
  if (!beginDispose()) {
    return;
  }
  ClearAllWindow();
  tweener_.reset();
  ScopedView::dispose();
}

}  // namespace app
