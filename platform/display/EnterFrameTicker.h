#pragma once

#include <cstddef>
#include <memory>

namespace platform {

class DisplayObject;

// Sends enter-frame to every node that listens for it, on the stage or not, visible or not, once per frame
// tick of the current loop, in the order the nodes started listening. It holds the nodes weakly and keeps a
// frame hook on the loop only while some node listens, so a still program has no frame ticks.
class EnterFrameTicker {
 public:
  // Called when a node gains an enter-frame listener; a node already ticking is not added twice.
  static void join(const std::shared_ptr<DisplayObject>& node);
  // Called when a node that joined is destroyed, or stopped listening and wants no more ticks. Its entry goes
  // at once, not at the next tick: the weak reference would keep the node's control block, and a node made by
  // a module that is unloaded before the next tick would leave a control block whose code is gone. A node
  // that listens again joins again.
  static void leave(const DisplayObject* node);
  // Nodes currently ticking (for tests).
  static std::size_t count();
};

}  // namespace platform
