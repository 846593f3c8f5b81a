#pragma once

#include <memory>
#include <optional>

#include "platform/display/Geometry.h"

namespace platform {

class DisplayObject;

// Makes a node follow the pointer: it keeps the offset it had from the pointer when the drag started and,
// with bounds (a rectangle of its parent's space), its position stays inside them. The drag ends when the
// pointer is released anywhere, when stop() is called, or when the node leaves the stage. One node is
// dragged at a time: starting another drag ends the previous one.
class Drag {
 public:
  static void start(const std::shared_ptr<DisplayObject>& node, std::optional<Rect> bounds = std::nullopt);
  static void stop();
  // The node being dragged, or null.
  static std::shared_ptr<DisplayObject> current();
};

}  // namespace platform
