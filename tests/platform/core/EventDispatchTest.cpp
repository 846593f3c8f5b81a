#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace {

using platform::Event;
using platform::EventDispatcher;

// A dispatcher with a parent link, like a display node.
class Node : public EventDispatcher {
 public:
  explicit Node(std::string name) : name(std::move(name)) {}
  std::shared_ptr<EventDispatcher> bubbleParent() const override { return parent.lock(); }
  std::string name;
  std::weak_ptr<Node> parent;
};

std::shared_ptr<Node> child(const std::shared_ptr<Node>& parent, std::string name) {
  auto n = std::make_shared<Node>(std::move(name));
  n->parent = parent;
  return n;
}

TEST(EventDispatch, TargetThenAncestorsNearestFirst) {
  auto root = std::make_shared<Node>("root");
  auto mid = child(root, "mid");
  auto leaf = child(mid, "leaf");
  std::vector<std::string> heard;
  for (auto& n : {root, mid, leaf}) {
    n->addEventListener("go", [&heard, self = n.get()](Event& e) {
      heard.push_back(self->name + ":" + static_cast<Node*>(e.target())->name + ":" +
                      static_cast<Node*>(e.currentTarget())->name);
    });
  }
  Event e("go", true);
  EXPECT_TRUE(leaf->dispatchEvent(e));
  EXPECT_EQ(heard, (std::vector<std::string>{"leaf:leaf:leaf", "mid:leaf:mid", "root:leaf:root"}));
  EXPECT_EQ(e.target(), nullptr);

  heard.clear();
  Event flat("go", false);
  leaf->dispatchEvent(flat);
  EXPECT_EQ(heard, (std::vector<std::string>{"leaf:leaf:leaf"}));
}

}  // namespace
