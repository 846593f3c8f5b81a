#include "app/view/windows/AbstractWindowsView.h"

#include "app/control/DebugLog.h"
#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/single/LibData.h"
#include "app/view/common/PublicFunction.h"
#include "platform/display/Drag.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"

namespace app {
namespace {

// Unnamed windows never clash: each gets a name of its own.
std::string automaticName() {
  static unsigned long long next = 0;
  return "instance" + std::to_string(++next);
}

}  // namespace

AbstractWindowsView::AbstractWindowsView(platform::Scope& owner, bool onlyOne, bool canDrag, bool needScaleShow,
                                         bool needMask)
    : ScopedView(owner),
      isOnlyOne(onlyOne),
      isCanDrag(canDrag),
      isNeedScaleShow(needScaleShow),
      isNeedMask(needMask),
      listeners_(std::make_unique<platform::Scope>(scope())) {
  setName(automaticName());
}

AbstractWindowsView::~AbstractWindowsView() = default;

void AbstractWindowsView::build() {
  InitView();
  GetName();
  InitListen();
}

void AbstractWindowsView::InitView() {
  // No extent: nothing can grab it until a window points it at its art.
  dragArea = std::make_shared<platform::Sprite>();
  addChild(dragArea);
}

std::shared_ptr<platform::DisplayObject> AbstractWindowsView::addArt(const char* symbol) {
  auto art = _lib->getClass(symbol);
  if (!art) {
    DebugLog::debug(std::string("缺少窗口素材:") + symbol);
    return nullptr;
  }
  addChild(art);
  return art;
}

void AbstractWindowsView::InitListen() {
  listen(self(), platform::PointerEvent::kDown, [this](platform::Event& event) { onActivate(event); });
  if (dragArea) {
    for (const auto* type :
         {&platform::PointerEvent::kDown, &platform::PointerEvent::kOut, &platform::PointerEvent::kUp}) {
      listen(dragArea, *type, [this](platform::Event& event) { DragAreaMouseHandle(event); });
    }
  }
}

void AbstractWindowsView::listen(const std::shared_ptr<platform::DisplayObject>& source, const std::string& type,
                                 std::function<void(platform::Event&)> handler) {
  if (source && !isDisposed()) {
    listeners_->listen(source, type, std::move(handler));
  }
}

void AbstractWindowsView::RemoveLiesen() {
  listeners_->dispose();
  listeners_ = std::make_unique<platform::Scope>(scope());
}

void AbstractWindowsView::DragAreaMouseHandle(platform::Event& event) {
  if (!isCanDrag || isDisposed()) {
    return;
  }
  if (event.type() == platform::PointerEvent::kDown) {
    platform::Drag::start(self());
    dragging_ = true;
  } else if (dragging_) {
    dragging_ = false;
    if (platform::Drag::current().get() == this) {
      platform::Drag::stop();
    }
  }
}

void AbstractWindowsView::onActivate(platform::Event&) {
  if (!isDisposed()) {
    raise(*this, Events::ACTIVE_WINDOW, WindowNameData{Name()});
  }
}

void AbstractWindowsView::SendCloseHandle() {
  if (!isDisposed()) {
    raise(*this, Events::CLOSE_WINDOW, WindowNameData{Name()});
  }
}

void AbstractWindowsView::Dispose() {
  if (!beginDispose()) {
    return;
  }
  if (dragging_ && platform::Drag::current().get() == this) {
    platform::Drag::stop();
  }
  dragging_ = false;
  RemoveLiesen();
  dragArea.reset();
  PublicFunction::ClearContain(this);
  ScopedView::dispose();
}

}  // namespace app
