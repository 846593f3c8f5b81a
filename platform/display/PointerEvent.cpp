/*
 * Converts the event's stage position into a node's local space, falling back to stage coordinates
 * without a display object as target.
 */
#include "platform/display/PointerEvent.h"

#include "platform/display/DisplayObject.h"

namespace platform {

Point PointerEvent::local(const DisplayObject& node) const { return node.globalToLocal(stage_); }

Point PointerEvent::localToTarget() const {
  auto* t = targetAs<DisplayObject>();
  return t ? t->globalToLocal(stage_) : stage_;
}

}  // namespace platform
