/*
 * Drives a timeline's frame from pointer events, so the current frame is the button's look. create
 * makes the object, shows its first frame and then listens to the button's own events.
 */
#include "platform/assets/FrameButton.h"

#include "platform/display/PointerEvent.h"

namespace platform {

std::shared_ptr<FrameButton> FrameButton::create(SymbolContext context, const SymbolDef& def, int depth) {
  auto b = std::make_shared<FrameButton>(std::move(context), def, depth);
  b->showFirstFrame();
  for (const std::string* type : {&PointerEvent::kOver, &PointerEvent::kOut, &PointerEvent::kDown, &PointerEvent::kUp})
    b->listen(*type, b.get(), &FrameButton::onPointer);
  return b;
}

FrameButton::FrameButton(SymbolContext context, const SymbolDef& def, int depth)
    : Timeline(std::move(context), def, depth) {
  setMouseChildren(false);
  setHandCursor(true);
}

void FrameButton::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Enabling goes to frame 1 even with the pointer on the button; frame 2 waits for the next over
  // or release event.
  setMouseEnabled(enabled);
  setHandCursor(enabled);
  gotoAndStop(enabled ? kNormal : kDisabled);
}

void FrameButton::onPointer(Event& e) {
  if (!enabled_) return;
  const std::string& t = e.type();
  if (t == PointerEvent::kOver || t == PointerEvent::kUp) {
    gotoAndStop(kOver);
  } else if (t == PointerEvent::kOut) {
    gotoAndStop(kNormal);
  } else if (t == PointerEvent::kDown) {
    gotoAndStop(kPressed);
  }
}

}  // namespace platform
