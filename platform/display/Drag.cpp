/*
 * Moves one node with the pointer through listeners on the stage. start() records the offset
 * between node and pointer, follow() applies it on each move, and stop() removes the listeners and
 * clears the single state that they share. The state holds node and stage weakly, so a drag keeps
 * neither alive.
 */
#include "platform/display/Drag.h"

#include <algorithm>

#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

struct DragState {
  std::weak_ptr<DisplayObject> node;
  std::weak_ptr<DisplayObject> stage;
  std::optional<Rect> bounds;
  Point offset;  // node position minus pointer, in the parent's space
};

DragState& state() {
  static DragState s;
  return s;
}

const ListenerKey& key() {
  // The address of this static serves as a unique owner, so stop() can remove the drag's listeners
  // without touching others.
  static const int owner = 0;
  static const ListenerKey k(&owner, 1);
  return k;
}

void follow(Point stagePoint) {
  auto node = state().node.lock();
  auto parent = node ? node->parent() : nullptr;
  if (!node || !parent || !node->onStage()) return Drag::stop();
  // Converted afresh on each move, so the node stays under the pointer even if its parent moves or
  // changes scale meanwhile.
  const Point p = parent->globalToLocal(stagePoint);
  double x = p.x + state().offset.x;
  double y = p.y + state().offset.y;
  if (const auto& b = state().bounds) {
    // std::clamp needs its upper limit not below the lower one. With x 10 and a right edge of 5,
    // the limit becomes 10 and the node is held at 10.
    x = std::clamp(x, b->x, std::max(b->x, b->right()));
    y = std::clamp(y, b->y, std::max(b->y, b->bottom()));
  }
  if (x != node->x() || y != node->y()) node->setPosition(x, y);
}

}  // namespace

void Drag::start(const std::shared_ptr<DisplayObject>& node, std::optional<Rect> bounds) {
  stop();
  if (!node || !node->onStage() || !node->parent()) return;
  auto stage = node->stage()->self();
  const Point p = node->parent()->globalToLocal(node->stage()->pointer());
  // A node at x 100 with the pointer at 130 gets the offset -30; when the pointer reaches 150, the
  // node goes to 120.
  state() = {node, stage, bounds, {node->x() - p.x, node->y() - p.y}};
  stage->addEventListener(PointerEvent::kMove, key(),
                          [](Event& e) { follow(static_cast<PointerEvent&>(e).stagePoint()); });
  stage->addEventListener(PointerEvent::kUp, key(), [](Event&) { Drag::stop(); });
  // Ends at once, not at the next pointer move: a module's node that left is not referenced after it is gone.
  node->addEventListener(DisplayEvents::kRemovedFromStage, key(), [](Event&) { Drag::stop(); });
  // With bounds, a node that starts outside them moves inside at once.
  if (bounds) follow(node->stage()->pointer());
}

void Drag::stop() {
  // The listeners go first, since the state cleared below is the only record of where they were
  // added.
  if (auto stage = state().stage.lock()) {
    stage->removeEventListener(PointerEvent::kMove, key());
    stage->removeEventListener(PointerEvent::kUp, key());
  }
  if (auto node = state().node.lock()) node->removeEventListener(DisplayEvents::kRemovedFromStage, key());
  state() = {};
}

std::shared_ptr<DisplayObject> Drag::current() { return state().node.lock(); }

}  // namespace platform
