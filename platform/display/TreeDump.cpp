/*
 * Walks a display subtree depth first and turns each node into a JSON object, recursing when a
 * node proves to be a container.
 */
#include "platform/display/TreeDump.h"

#include <cmath>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

namespace {
// Two decimals: enough for layout checks, without floating-point noise in the file.
double tidy(double v) { return std::round(v * 100) / 100 + 0.0; }
}  // namespace

nlohmann::json dumpTree(const DisplayObject& node) {
  nlohmann::json j;
  j["name"] = node.name();
  j["kind"] = node.kind();
  j["visible"] = node.visible();
  Rect b = node.boundsIn(nullptr);
  if (b.isEmpty()) {
    Point o = node.localToGlobal({0, 0});
    b = {o.x, o.y, 0, 0};
  }
  j["x"] = tidy(b.x);
  j["y"] = tidy(b.y);
  j["width"] = tidy(b.width);
  j["height"] = tidy(b.height);
  // Text and frame are left out when the node has none, not written as null.
  if (auto t = node.text()) j["text"] = *t;
  if (auto f = node.frame()) j["frame"] = *f;
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&node)) {
    // A container without children still gets an empty array, which tells it from a leaf.
    j["children"] = nlohmann::json::array();
    for (const auto& child : c->children()) j["children"].push_back(dumpTree(*child));
  }
  return j;
}

}  // namespace platform
