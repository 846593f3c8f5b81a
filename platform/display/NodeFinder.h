#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DisplayObject;
class Stage;

// How the automation script finds what to click or read.
class NodeFinder {
 public:
  // Nodes matching `name`: a path "a/b/c" matches a node named c whose parent is named b and grandparent a;
  // a plain name matches nodes of that name, or, when there is none, code-made buttons with that label.
  // Only nodes visible on the stage that take pointer input count (their own flag, and every ancestor lets
  // its children take input). Sorted top-most first, then left-most.
  static std::vector<std::shared_ptr<DisplayObject>> clickable(Stage& stage, std::string_view name);
  // Whether a node visible on the stage shows text containing `needle`.
  static bool visibleTextContains(Stage& stage, std::string_view needle);
  // A short description for messages: the name path from the stage, or the kind when unnamed.
  static std::string describe(const DisplayObject& node);
};

}  // namespace platform
