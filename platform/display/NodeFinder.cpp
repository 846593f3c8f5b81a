/*
 * Searches the display tree under a stage for nodes to click or for visible text, and names nodes
 * for messages. A depth-first walk visits a parent before its children and hands each node to a
 * callback that filters and collects.
 */
#include "platform/display/NodeFinder.h"

#include <algorithm>

#include "platform/display/LabelButton.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

using NodeList = std::vector<std::shared_ptr<DisplayObject>>;

// The visitor cannot stop the walk, so a caller that is done early has to ignore the remaining
// nodes.
void walk(const std::shared_ptr<DisplayObject>& node, const auto& visit) {
  visit(node);
  if (auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(node))
    for (const auto& child : c->children()) walk(child, visit);
}

// The parts are views into `path`, whose characters must outlive them. There is always at least
// one part, and "a//b" gives an empty one in the middle.
std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> parts;
  for (std::size_t pos = 0;;) {
    std::size_t slash = path.find('/', pos);
    parts.push_back(path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos));
    if (slash == std::string_view::npos) return parts;
    pos = slash + 1;
  }
}

// Compares from the last part upwards, so the path need not start at the stage: "b/c" matches a
// node c under b at any depth.
bool matchesPath(const DisplayObject& node, const std::vector<std::string_view>& parts) {
  const DisplayObject* n = &node;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!n || n->name() != *it) return false;
    n = n->parent().get();
  }
  return true;
}

bool takesInput(const DisplayObject& node) {
  if (!node.mouseEnabled() || !node.isInteractive() || !node.visibleOnStage()) return false;
  // One ancestor that shuts out its children is enough to rule the node out, however far up it is.
  for (auto p = node.parent(); p; p = p->parent())
    if (!p->mouseChildren()) return false;
  return !node.boundsIn(nullptr).isEmpty();
}

}  // namespace

NodeList NodeFinder::clickable(Stage& stage, std::string_view name) {
  NodeList named, labelled;
  auto parts = split(name);
  auto root = stage.self();
  walk(root, [&](const std::shared_ptr<DisplayObject>& n) {
    if (n == root || !takesInput(*n)) return;
    if (matchesPath(*n, parts)) named.push_back(n);
    auto* b = dynamic_cast<LabelButton*>(n.get());
    // A name with a slash is never compared with labels.
    if (b && parts.size() == 1 && b->label() == name) labelled.push_back(n);
  });
  NodeList& out = named.empty() ? labelled : named;
  // Nodes with the same corner keep their tree order, so the result is the same on each run.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    Rect ra = a->boundsIn(nullptr), rb = b->boundsIn(nullptr);
    if (ra.y != rb.y) return ra.y < rb.y;
    return ra.x < rb.x;
  });
  return out;
}

bool NodeFinder::visibleTextContains(Stage& stage, std::string_view needle) {
  bool found = false;
  walk(stage.self(), [&](const std::shared_ptr<DisplayObject>& n) {
    if (found) return;
    auto t = n->text();
    if (t && t->find(needle) != std::string::npos && n->visibleOnStage()) found = true;
  });
  return found;
}

std::string NodeFinder::describe(const DisplayObject& node) {
  std::string path;
  // Stops below the stage, giving for example "menu/(button)" for an unnamed button in "menu".
  for (const DisplayObject* n = &node; n && !dynamic_cast<const Stage*>(n); n = n->parent().get()) {
    std::string part = n->name().empty() ? "(" + n->kind() + ")" : n->name();
    path = path.empty() ? part : part + "/" + path;
  }
  return path.empty() ? node.kind() : path;
}

}  // namespace platform
