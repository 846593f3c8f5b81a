/*
 * Keeps one process-wide list of weakly held nodes and one hook on the current loop that sends
 * them enter-frame. join() adds a node and installs the hook, and each tick dispatches and then
 * prunes nodes that no longer listen. Both tick() and leave() take the hook off again once the
 * list is empty.
 */
#include "platform/display/EnterFrameTicker.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Loop.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObject.h"

namespace platform {

namespace {

struct Registry {
  Loop* loop = nullptr;
  std::weak_ptr<Loop*> loopAlive;
  FrameHookId hook = 0;
  struct Entry {
    const DisplayObject* node;  // identity only, for leave()
    std::weak_ptr<DisplayObject> weak;
  };
  std::vector<Entry> nodes;
  std::vector<Entry> ticking;  // reused: a frame allocates nothing

  bool listening(const std::shared_ptr<DisplayObject>& n) const {
    return n && !n->disposed() && n->hasEventListener(DisplayEvents::kEnterFrame);
  }

  void tick() {
    // Listeners may join or leave nodes while the event is being sent, which would invalidate an
    // iteration over `nodes`. A node that joins during a tick gets its first event on the next
    // one.
    ticking = nodes;
    for (const auto& entry : ticking) {
      auto n = entry.weak.lock();
      if (!listening(n)) continue;
      Event e(DisplayEvents::kEnterFrame);
      n->dispatchEvent(e);
    }
    std::erase_if(nodes, [this](const Entry& entry) { return !listening(entry.weak.lock()); });
    ticking.clear();
    unhookWhenIdle();
  }

  void unhookWhenIdle() {
    // With the loop gone, `loop` dangles, so the weak reference is checked before the pointer is
    // used.
    if (nodes.empty() && hook != 0 && !loopAlive.expired()) {
      loop->removeFrameHook(hook);
      hook = 0;
    }
  }
};

Registry& registry() {
  // Never destroyed: nodes that static objects hold may leave during the program's exit.
  static Registry* r = new Registry;
  return *r;
}

}  // namespace

void EnterFrameTicker::join(const std::shared_ptr<DisplayObject>& node) {
  Registry& r = registry();
  Loop* current = Loop::current();
  if (!current) {
    diag("enter-frame listener added with no loop running; it will not tick");
    return;
  }
  // A new loop (tests make one per case) starts a fresh registry.
  if (r.loop != current || r.loopAlive.expired()) {
    if (r.hook != 0 && !r.loopAlive.expired()) r.loop->removeFrameHook(r.hook);
    r.loop = current;
    r.loopAlive = current->weak();
    r.hook = 0;
    r.nodes.clear();
  }
  // Matching is by address: a dead node's leftover entry would make a new node at the same address
  // look known and never tick, so leave() must run when a node dies.
  bool known = std::any_of(r.nodes.begin(), r.nodes.end(), [&](const auto& e) { return e.node == node.get(); });
  if (!known) r.nodes.push_back({node.get(), node});
  if (r.hook == 0) r.hook = current->addFrameHook([] { registry().tick(); });
}

void EnterFrameTicker::leave(const DisplayObject* node) {
  Registry& r = registry();
  std::erase_if(r.nodes, [node](const Registry::Entry& e) { return e.node == node; });
  r.unhookWhenIdle();
}

std::size_t EnterFrameTicker::count() {
  Registry& r = registry();
  if (r.loopAlive.expired()) return 0;
  return r.nodes.size();
}

}  // namespace platform
