// Random trees whose listeners add, remove, re-parent, drop nodes and dispatch again while events run.
// Run under the sanitizers it proves dispatch memory-safe under any change; it also checks that no
// listener added during a dispatch runs in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scope.h"

namespace {

using platform::Event;

class Node : public platform::EventDispatcher {
 public:
  std::shared_ptr<EventDispatcher> bubbleParent() const override { return parent.lock(); }
  std::weak_ptr<Node> parent;
};

struct World {
  std::mt19937 rng;
  std::vector<std::shared_ptr<Node>> nodes;  // the owners; a dropped node may live on in a dispatch
  std::vector<std::unique_ptr<platform::Scope>> scopes;
  std::uint64_t dispatchSerial = 0;
  int depth = 0;
  int runs = 0;
  bool ok = true;

  explicit World(unsigned seed) : rng(seed) {}
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  std::shared_ptr<Node> anyNode() {
    if (nodes.empty()) return nullptr;
    return nodes[static_cast<std::size_t>(pick(static_cast<int>(nodes.size())))];
  }

  // True when a is b or one of b's ancestors: re-parenting a under b would make a cycle.
  static bool isAncestor(const std::shared_ptr<Node>& a, const std::shared_ptr<Node>& b) {
    for (auto p = b; p; p = p->parent.lock()) {
      if (p == a) return true;
    }
    return false;
  }

  void addListener(const std::shared_ptr<Node>& n) {
    // Remember the serial of the newest dispatch in progress: the listener must not run in it.
    const std::uint64_t bornIn = depth > 0 ? dispatchSerial : 0;
    auto handler = [this, bornIn](Event& e) {
      ++runs;
      if (bornIn != 0 && bornIn == dispatchSerial && depth > 0) ok = false;
      act(e);
    };
    if (!scopes.empty() && pick(2) == 0) {
      scopes[static_cast<std::size_t>(pick(static_cast<int>(scopes.size())))]->listen(n, "e", handler);
    } else {
      n->addEventListener("e", handler);
    }
  }

  void act(Event&) {
    // Keep the growth of listeners and nested dispatches bounded.
    if (runs > 50000) return;
    switch (pick(9)) {
      case 0:
        if (auto n = anyNode(); n && n->listenerCount() < 8) addListener(n);
        break;
      case 1:
        if (auto n = anyNode()) n->removeAllEventListeners();
        break;
      case 2:
        if (!nodes.empty()) nodes.erase(nodes.begin() + pick(static_cast<int>(nodes.size())));
        break;
      case 3:
        if (auto a = anyNode(), b = anyNode(); a && b && !isAncestor(a, b)) a->parent = b;
        break;
      case 4:
        if (depth < 4) {
          if (auto n = anyNode()) dispatch(n);
        }
        break;
      case 5:
        if (!scopes.empty()) scopes[static_cast<std::size_t>(pick(static_cast<int>(scopes.size())))]->dispose();
        break;
      case 6:
        nodes.push_back(std::make_shared<Node>());
        break;
      default:
        break;
    }
  }

  void dispatch(const std::shared_ptr<Node>& n) {
    const std::uint64_t saved = dispatchSerial;
    dispatchSerial = ++serialSource;
    ++depth;
    Event e("e", pick(4) != 0);
    n->dispatchEvent(e);
    --depth;
    dispatchSerial = saved;
  }
  std::uint64_t serialSource = 0;
};

TEST(DispatchChurn, RandomChangesDuringDispatchStaySafe) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    World w(seed);
    for (int i = 0; i < 30; ++i) {
      auto n = std::make_shared<Node>();
      if (!w.nodes.empty() && w.pick(5) != 0) n->parent = w.anyNode();
      w.nodes.push_back(n);
    }
    for (int i = 0; i < 4; ++i) w.scopes.push_back(std::make_unique<platform::Scope>());
    for (int i = 0; i < 60; ++i) w.addListener(w.anyNode());
    for (int round = 0; round < 1000; ++round) {
      // Keep the world populated: listeners and nodes go as fast as they come.
      if (w.nodes.size() < 10) w.nodes.push_back(std::make_shared<Node>());
      for (int i = 0; i < 3; ++i) w.addListener(w.anyNode());
      if (round % 100 == 0) w.scopes.push_back(std::make_unique<platform::Scope>());
      w.dispatch(w.anyNode());
    }
    EXPECT_TRUE(w.ok) << "seed " << seed << ": a listener ran in the dispatch it was added during";
    EXPECT_GT(w.runs, 0) << "seed " << seed;
  }
}

}  // namespace
