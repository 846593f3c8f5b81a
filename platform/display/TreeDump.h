#pragma once

#include <nlohmann/json.hpp>

namespace platform {

class DisplayObject;

// The subtree as JSON, one object per node: name, kind, visible, x, y, width, height (its bounds in stage
// space; an empty node gives its origin and 0 × 0), text (nodes that show text), frame (timelines),
// children (containers).
nlohmann::json dumpTree(const DisplayObject& root);

}  // namespace platform
