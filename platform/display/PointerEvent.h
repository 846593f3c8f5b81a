#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/display/Geometry.h"

namespace platform {

class DisplayObject;

// A pointer (mouse or touch) event. Positions are in stage space; local() converts for any node.
class PointerEvent : public Event {
 public:
  // Bubbling: down, up, click, move, over, out. Not bubbling: rollOver, rollOut (sent to each node the
  // pointer entered or left, the outermost first for rollOver, the innermost first for rollOut).
  static inline const std::string kDown = "pointerDown";
  static inline const std::string kUp = "pointerUp";
  static inline const std::string kClick = "click";
  static inline const std::string kMove = "pointerMove";
  static inline const std::string kOver = "pointerOver";
  static inline const std::string kOut = "pointerOut";
  static inline const std::string kRollOver = "rollOver";
  static inline const std::string kRollOut = "rollOut";

  PointerEvent(const std::string& type, Point stage, bool bubbles, bool buttonDown,
               std::shared_ptr<DisplayObject> related = nullptr)
      : Event(type, bubbles), stage_(stage), buttonDown_(buttonDown), related_(std::move(related)) {}

  Point stagePoint() const { return stage_; }
  double stageX() const { return stage_.x; }
  double stageY() const { return stage_.y; }
  // The position in `node`'s local space.
  Point local(const DisplayObject& node) const;
  // The position in the target's local space.
  Point localToTarget() const;
  bool buttonDown() const { return buttonDown_; }
  // For over/out and roll events: the node the pointer came from or went to (may be null).
  const std::shared_ptr<DisplayObject>& relatedObject() const { return related_; }

  std::unique_ptr<Event> clone() const override { return std::make_unique<PointerEvent>(*this); }

 private:
  Point stage_;
  bool buttonDown_;
  std::shared_ptr<DisplayObject> related_;
};

}  // namespace platform
