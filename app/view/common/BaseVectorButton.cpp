/*
 * Shows an art symbol as a button and turns pointer events into its frames. create() builds the
 * object, then init() fetches the art and attaches the listeners; enabled() later drops and
 * re-attaches them, and dispose() releases the art. The listeners live in a scope of their own, so
 * they can be ended while the button stays in use.
 */
#include "app/view/common/BaseVectorButton.h"

#include "app/control/DebugLog.h"
#include "app/model/single/LibData.h"
#include "app/view/common/ArtParts.h"
#include "platform/display/PointerEvent.h"

namespace app {

std::shared_ptr<BaseVectorButton> BaseVectorButton::create(platform::Scope& owner, const std::string& linkName) {
  auto button = std::make_shared<BaseVectorButton>(owner, linkName);
  button->init();
  return button;
}

BaseVectorButton::BaseVectorButton(platform::Scope& owner, std::string linkName)
    : ScopedView(owner), linkName_(std::move(linkName)), listeners_(std::make_unique<platform::Scope>(scope())) {}

void BaseVectorButton::init() {
  art_ = _lib->getClass(linkName_);
  if (art_) {
    addChild(art_);
  } else {
    // The button goes on without a picture: frame changes on null art do nothing.
    DebugLog::debug("缺少按钮素材:" + linkName_);
  }
  showFrame(1);
  // The parts of the art take no pointer events themselves, so the button is the target.
  setMouseChildren(false);
  setHandCursor(true);
  startListening();
}

void BaseVectorButton::startListening() {
  static const std::pair<const std::string*, const char*> kinds[] = {{&platform::PointerEvent::kOver, "mouseOver"},
                                                                     {&platform::PointerEvent::kOut, "mouseOut"},
                                                                     {&platform::PointerEvent::kDown, "mouseDown"},
                                                                     {&platform::PointerEvent::kUp, "mouseUp"}};
  for (const auto& [type, status] : kinds) {
    listeners_->listen(self(), *type,
                       [this, status = std::string(status)](platform::Event&) { setMouseStatus(status); });
  }
}

void BaseVectorButton::showFrame(int frame) { ArtParts::gotoAndStop(art_.get(), frame); }

void BaseVectorButton::setMouseStatus(const std::string& type) {
  if (type == "mouseOver" || type == "mouseUp") {
    showFrame(2);
  } else if (type == "mouseOut") {
    showFrame(1);
  } else if (type == "mouseDown") {
    showFrame(3);
  }
}

void BaseVectorButton::enabled(bool isEnable) {
  if (isDisposed()) {
    return;
  }
  // The old listeners end before new ones are made, so enabling twice still leaves one set, and a
  // disabled button has none.
  listeners_->dispose();
  listeners_ = std::make_unique<platform::Scope>(scope());
  if (isEnable) {
    startListening();
  }
  showFrame(isEnable ? 1 : 4);
  setMouseEnabled(isEnable);
  setHandCursor(isEnable);
}

void BaseVectorButton::dispose() {
  if (!beginDispose()) {
    return;
  }
  art_.reset();
  ScopedView::dispose();
}

}  // namespace app
