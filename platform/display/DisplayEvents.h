#pragma once

#include <string>

namespace platform {

// Event types the display tree raises on its nodes.
struct DisplayEvents {
  // Sent to every node of a subtree, parents first, when it reaches or leaves the stage. Not bubbling.
  static inline const std::string kAddedToStage = "addedToStage";
  static inline const std::string kRemovedFromStage = "removedFromStage";
  // Every frame tick, to every node that listens for it, on the stage or not, visible or not. Not bubbling.
  static inline const std::string kEnterFrame = "enterFrame";
  // Keyboard focus arrived at or left a node. Bubbling.
  static inline const std::string kFocusIn = "focusIn";
  static inline const std::string kFocusOut = "focusOut";
};

}  // namespace platform
