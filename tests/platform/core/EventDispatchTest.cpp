/*
 * Exercises event dispatch: the way from a target up through its ancestors, stopping, changes to
 * listeners or tree while a dispatch runs, and how listeners are told apart. The Chain tests build
 * root, mid and leaf, register listeners that write to one shared log, dispatch at the leaf and
 * compare the log with the expected order. The Listeners tests mostly use a lone dispatcher for
 * keys, typed handlers, cancelling, forwarding and exceptions.
 */
#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace {

using platform::Event;
using platform::EventDispatcher;
using platform::ListenerKey;

// A dispatcher with a parent link, like a display node.
class Node : public EventDispatcher {
 public:
  explicit Node(std::string nodeName) : name(std::move(nodeName)) {}
  // lock() gives null both for a node without a parent and for one whose parent is gone, so either
  // one is the end of the way up.
  std::shared_ptr<EventDispatcher> bubbleParent() const override { return parent.lock(); }
  std::string name;
  // Weak because the parent owns its children. A strong pointer here would make a cycle, and the
  // tests that wait for a node to expire would fail.
  std::weak_ptr<Node> parent;
  std::vector<std::shared_ptr<Node>> children;  // a parent owns its children
};

// Sets both directions of the link. The returned pointer is a second owner beside
// parent->children, so a test that wants the node to die has to drop both.
std::shared_ptr<Node> addChild(const std::shared_ptr<Node>& parent, std::string name) {
  auto n = std::make_shared<Node>(std::move(name));
  n->parent = parent;
  parent->children.push_back(n);
  return n;
}

// The cast is unchecked, so a pointer passed here has to be null or point to a Node.
std::string nameOf(EventDispatcher* d) { return d ? static_cast<Node*>(d)->name : "null"; }

// root <- mid <- leaf, each listener writing "<listener>@<currentTarget>".
struct Chain : testing::Test {
  // Initializers run in declaration order, and mid needs root just as leaf needs mid, so these
  // three lines cannot be reordered.
  std::shared_ptr<Node> root = std::make_shared<Node>("root");
  std::shared_ptr<Node> mid = addChild(root, "mid");
  std::shared_ptr<Node> leaf = addChild(mid, "leaf");
  std::vector<std::string> heard;

  // Adds a listener that logs first and runs extra afterwards, so a callback that stops the event
  // or removes listeners still leaves its own entry. The listener keeps copies of label and extra
  // but points to the fixture through this. The returned id can be used to remove it.
  platform::ListenerId hear(const std::shared_ptr<Node>& n, const std::string& label,
                            std::function<void(Event&)> extra = {}, const std::string& type = "go") {
    return n->addEventListener(type, [this, label, extra](Event& e) {
      heard.push_back(label + "@" + nameOf(e.currentTarget()));
      if (extra) extra(e);
    });
  }
};

TEST_F(Chain, TargetThenAncestorsNearestFirst) {
  hear(root, "r");
  hear(mid, "m1");
  hear(mid, "m2");
  hear(leaf, "l");
  std::vector<std::string> targets;
  // Runs on the root yet records the target, which stays the leaf while currentTarget moves up the
  // chain.
  root->addEventListener("go", [&](Event& e) { targets.push_back(nameOf(e.target())); });
  Event e("go", true);
  // True means that no listener prevented the default.
  EXPECT_TRUE(leaf->dispatchEvent(e));
  EXPECT_EQ(heard, (std::vector<std::string>{"l@leaf", "m1@mid", "m2@mid", "r@root"}));
  EXPECT_EQ(targets, std::vector<std::string>{"leaf"});
  EXPECT_EQ(e.target(), nullptr) << "no dangling target after the dispatch";

  heard.clear();
  leaf->dispatchEvent("go");  // plain events do not bubble
  EXPECT_EQ(heard, std::vector<std::string>{"l@leaf"});
}

TEST_F(Chain, OtherTypesAreNotHeard) {
  hear(leaf, "l", {}, "other");
  hear(mid, "m", {}, "other");
  Event e("go", true);
  leaf->dispatchEvent(e);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(leaf->hasEventListener("other"));
  EXPECT_FALSE(leaf->hasEventListener("go"));
}

TEST_F(Chain, StopPropagationLetsTheCurrentNodeFinish) {
  hear(leaf, "l");
  // Takes effect between nodes: m2 shares mid with m1 and still runs, but the root is not reached.
  hear(mid, "m1", [](Event& e) { e.stopPropagation(); });
  hear(mid, "m2");
  hear(root, "r");
  Event e("go", true);
  leaf->dispatchEvent(e);
  EXPECT_EQ(heard, (std::vector<std::string>{"l@leaf", "m1@mid", "m2@mid"}));
  // The flag can still be read once the dispatch is over.
  EXPECT_TRUE(e.isPropagationStopped());
}

TEST_F(Chain, StopImmediatePropagationEndsAtOnce) {
  hear(leaf, "l");
  // Unlike stopPropagation, this also cuts off the rest of the current node's list, so m2 is
  // missing from the log.
  hear(mid, "m1", [](Event& e) { e.stopImmediatePropagation(); });
  hear(mid, "m2");
  hear(root, "r");
  Event e("go", true);
  leaf->dispatchEvent(e);
  EXPECT_EQ(heard, (std::vector<std::string>{"l@leaf", "m1@mid"}));
}

TEST_F(Chain, ListenerRemovedDuringDispatchDoesNotRunLater) {
  // The ids are declared ahead because the first listener captures them by reference before they
  // are known. They are filled in before the dispatch starts.
  platform::ListenerId later = 0;
  platform::ListenerId onRoot = 0;
  platform::ListenerId self = 0;
  self = hear(leaf, "l1", [&](Event&) {
    leaf->removeEventListener(self);  // removing itself while running is safe
    leaf->removeEventListener(later);
    root->removeEventListener(onRoot);
  });
  later = hear(leaf, "l2");
  hear(mid, "m");
  onRoot = hear(root, "r");
  Event e("go", true);
  leaf->dispatchEvent(e);
  // l2 and r were registered when the dispatch began, yet a listener removed before its turn is
  // skipped, on the same node and further up alike. Only mid was left untouched.
  EXPECT_EQ(heard, (std::vector<std::string>{"l1@leaf", "m@mid"}));
  EXPECT_EQ(leaf->listenerCount(), 0u);
  EXPECT_EQ(root->listenerCount(), 0u);
}

TEST_F(Chain, ListenerAddedDuringDispatchWaitsForTheNextOne) {
  // Keeps the second dispatch from registering another pair, since each added lambda counts as a
  // new listener.
  bool added = false;
  hear(leaf, "l", [&](Event&) {
    if (added) return;
    added = true;
    hear(leaf, "late-leaf");
    // The root's turn comes after this call, and still late-root is not heard in the first
    // dispatch. The cut-off is the start of the whole dispatch, not the moment a node is reached.
    hear(root, "late-root");
  });
  Event e("go", true);
  leaf->dispatchEvent(e);
  EXPECT_EQ(heard, std::vector<std::string>{"l@leaf"});
  heard.clear();
  leaf->dispatchEvent(e);
  EXPECT_EQ(heard, (std::vector<std::string>{"l@leaf", "late-leaf@leaf", "late-root@root"}));
}

TEST_F(Chain, RemoveAllDuringDispatchSilencesTheRest) {
  // Empties the leaf only: l2 falls silent, while mid keeps its listener and the event goes on to
  // it.
  hear(leaf, "l1", [&](Event&) { leaf->removeAllEventListeners(); });
  hear(leaf, "l2");
  hear(mid, "m");
  Event e("go", true);
  leaf->dispatchEvent(e);
  EXPECT_EQ(heard, (std::vector<std::string>{"l1@leaf", "m@mid"}));
  EXPECT_FALSE(leaf->hasEventListener("go"));
}

TEST_F(Chain, TargetDroppedDuringItsOwnDispatchStaysAliveUntilTheEnd) {
  // The test keeps just a weak pointer of its own. A strong copy would hold the leaf and make the
  // expiry check at the end fail.
  std::weak_ptr<Node> watch = leaf;
  hear(leaf, "l1", [&](Event&) {
    // The leaf leaves its parent and loses its last owner while its own listeners run.
    mid->children.clear();
    // The leaf had two owners, its parent's list and this fixture member. With both gone, l2, m
    // and r are still expected to run.
    leaf.reset();
  });
  hear(watch.lock(), "l2");
  hear(mid, "m");
  hear(root, "r");
  Event e("go", true);
  watch.lock()->dispatchEvent(e);
  EXPECT_EQ(heard, (std::vector<std::string>{"l1@leaf", "l2@leaf", "m@mid", "r@root"}))
      << "the chain was collected before the first listener";
  EXPECT_TRUE(watch.expired()) << "released once the dispatch ended";
}

TEST_F(Chain, AncestorDisposedDuringDispatchIsStillSafe) {
  std::weak_ptr<Node> watchMid = mid;
  // Drops both owners of mid, the root's list and the fixture member, before the event has reached
  // mid.
  hear(leaf, "l", [&](Event&) {
    root->children.clear();  // the whole branch goes
    mid.reset();
  });
  hear(mid, "m", [&](Event&) {
    // Nothing but the running dispatch can still own mid here, so a successful lock shows that
    // ancestors are held as well as the target.
    auto m = watchMid.lock();
    // A fatal assertion returns from this lambda only. It guards the call below against a null
    // pointer, and the test body carries on.
    ASSERT_TRUE(m);
    m->removeAllEventListeners();
  });
  hear(mid, "m2");
  hear(root, "r");
  Event e("go", true);
  auto keep = leaf;
  leaf.reset();
  keep->dispatchEvent(e);
  EXPECT_EQ(heard, (std::vector<std::string>{"l@leaf", "m@mid", "r@root"}));
  keep.reset();
  // The dispatch let go of mid when it ended, so no owner is left.
  EXPECT_TRUE(watchMid.expired());
}

TEST_F(Chain, ParentChangeDuringDispatchDoesNotChangeTheChain) {
  auto other = std::make_shared<Node>("other");
  hear(other, "o");
  // The chain leaf, mid, root is fixed before this runs, so the first dispatch still goes to mid.
  // The second one asks for the parent again and goes to other.
  hear(leaf, "l", [&](Event&) { leaf->parent = other; });
  hear(mid, "m");
  Event e("go", true);
  leaf->dispatchEvent(e);
  EXPECT_EQ(heard, (std::vector<std::string>{"l@leaf", "m@mid"}));
  heard.clear();
  leaf->dispatchEvent(e);
  EXPECT_EQ(heard, (std::vector<std::string>{"l@leaf", "o@other"}));
}

TEST_F(Chain, ParentCycleIsCutShortNotAHang) {
  // Closes the ring leaf, mid, root, leaf. The parent links are weak, so the ring affects the walk
  // upwards but not ownership.
  root->parent = leaf;  // a fault elsewhere; dispatch must still end
  hear(root, "r");
  Event e("go", true);
  testsupport::captureDiagnostics();
  leaf->dispatchEvent(e);
  const std::string err = testsupport::capturedDiagnostics();
  root->parent.reset();
  // Asks only that the root was heard at least once, which leaves open how many rounds are walked
  // before the cut.
  EXPECT_FALSE(heard.empty());
  EXPECT_NE(err.find("parent chain"), std::string::npos);
}

// Two handlers with the same signature and separate counters, so a test can tell which one ran and
// whether it ran twice.
class View {
 public:
  void onGo(Event&) { ++count; }
  void onOther(Event&) { ++other; }
  int count = 0;
  int other = 0;
};

// Type, owner and method together identify a member listener. Repeating all three returns the
// first id, while changing the method or the type makes a new listener.
TEST(Listeners, SameMemberListenerTwiceIsRegisteredOnce) {
  auto d = std::make_shared<EventDispatcher>();
  View v;
  const auto a = d->listen("go", &v, &View::onGo);
  const auto b = d->listen("go", &v, &View::onGo);
  EXPECT_EQ(a, b);
  d->listen("go", &v, &View::onOther);  // another handler of the same owner
  d->listen("other", &v, &View::onGo);  // the same handler for another type
  d->dispatchEvent("go");
  // A second registration of the same handler would have made this 2.
  EXPECT_EQ(v.count, 1);
  EXPECT_EQ(v.other, 1);
  EXPECT_TRUE(d->unlisten("go", &v, &View::onGo));
  EXPECT_FALSE(d->unlisten("go", &v, &View::onGo));
  d->dispatchEvent("go");
  EXPECT_EQ(v.count, 1);
  // Two are left after the unlisten: onOther for "go" and onGo for "other". Removal by owner
  // therefore reaches across event types.
  EXPECT_EQ(d->removeListenersOf(&v), 2u);
  EXPECT_EQ(d->listenerCount(), 0u);
}

TEST(Listeners, LambdasAreDistinctKeyedLambdasAreNot) {
  auto d = std::make_shared<EventDispatcher>();
  int n = 0;
  auto bump = [&n](Event&) { ++n; };
  // Without a key nothing identifies a callable, so even the same lambda object added twice gets
  // two ids.
  EXPECT_NE(d->addEventListener("go", bump), d->addEventListener("go", bump));
  int owner = 0;
  // The key pairs the address of owner with a number. The value stored in owner plays no part
  // here.
  d->addEventListener("go", ListenerKey(&owner, 7), bump);
  d->addEventListener("go", ListenerKey(&owner, 7), bump);
  d->addEventListener("go", ListenerKey(&owner, 8), bump);
  d->dispatchEvent("go");
  // Two unkeyed listeners plus keys 7 and 8 make 4. If the repeated key 7 had been added again, it
  // would be 5.
  EXPECT_EQ(n, 4);
  EXPECT_TRUE(d->removeEventListener("go", ListenerKey(&owner, 7)));
  // 0 stands for no listener, so there is nothing to remove.
  EXPECT_FALSE(d->removeEventListener(0));
}

// An event with a payload. The constructor passes true for bubbling, which the clone has to keep
// along with the value.
class DataEvent : public Event {
 public:
  DataEvent(std::string type, int carried) : Event(std::move(type), true), value(carried) {}
  // Copies as DataEvent. Without this override, a copy made as the base class would lose value.
  std::unique_ptr<Event> clone() const override { return std::make_unique<DataEvent>(*this); }
  int value;
};

class DataView {
 public:
  void onData(DataEvent& e) { got.push_back(e.value); }
  std::vector<int> got;
};

// The handler takes a DataEvent, but listeners are looked up by the type string. A plain Event
// named "data" therefore finds this listener, which has to be skipped with a diagnostic instead of
// being handed an object of the wrong class.
TEST(Listeners, TypedMemberListenerSkipsEventsOfAnotherClass) {
  auto d = std::make_shared<EventDispatcher>();
  DataView v;
  d->listen("data", &v, &DataView::onData);
  DataEvent e("data", 42);
  d->dispatchEvent(e);
  testsupport::captureDiagnostics();
  d->dispatchEvent("data");
  const std::string err = testsupport::capturedDiagnostics();
  EXPECT_EQ(v.got, std::vector<int>{42});
  EXPECT_NE(err.find("data"), std::string::npos);

  auto copy = e.clone();
  auto* typed = dynamic_cast<DataEvent*>(copy.get());
  // Fatal, because the next lines dereference the pointer.
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->value, 42);
  EXPECT_TRUE(typed->bubbles());
}

TEST(Listeners, PreventDefaultOnlyOnCancelableEvents) {
  auto d = std::make_shared<EventDispatcher>();
  d->addEventListener("back", [](Event& e) { e.preventDefault(); });
  // The arguments after the type are bubbling and then cancelable, so this event stays on its
  // target but may be prevented. dispatchEvent then returns false.
  Event cancelable("back", false, true);
  EXPECT_FALSE(d->dispatchEvent(cancelable));
  EXPECT_TRUE(cancelable.isDefaultPrevented()) << "readable after the dispatch";
  Event plain("back");
  EXPECT_TRUE(d->dispatchEvent(plain));
  EXPECT_FALSE(plain.isDefaultPrevented());
  // A second dispatch of the same event starts clean.
  auto quiet = std::make_shared<EventDispatcher>();
  // The event still carries the prevented flag from its first dispatch. This dispatcher has no
  // listener to set it again, so true shows that the flag was cleared at the start.
  EXPECT_TRUE(quiet->dispatchEvent(cancelable));
}

// One event object goes through a second dispatch while the first is still running. The inner
// dispatch sets its own target and stop flag, and the outer values have to be back when it
// returns.
TEST(Listeners, ForwardedEventLeavesTheOuterDispatchIntact) {
  auto outer = std::make_shared<Node>("outer");
  auto parent = std::make_shared<Node>("parent");
  outer->parent = parent;
  auto relay = std::make_shared<Node>("relay");
  std::vector<std::string> heard;
  relay->addEventListener("go", [&](Event& e) {
    heard.push_back("relay:" + nameOf(e.target()));
    e.stopPropagation();
  });
  outer->addEventListener("go", [&](Event& e) {
    relay->dispatchEvent(e);
    heard.push_back("outer:" + nameOf(e.target()) + ":" + nameOf(e.currentTarget()));
  });
  parent->addEventListener("go", [&](Event& e) { heard.push_back("parent:" + nameOf(e.currentTarget())); });
  Event e("go", true);
  outer->dispatchEvent(e);
  // The relay sees itself as target and stops the event. Afterwards outer reads itself as both
  // target and current target again, and the parent is still reached, so the stop did not leak
  // out.
  EXPECT_EQ(heard, (std::vector<std::string>{"relay:relay", "outer:outer:outer", "parent:parent"}));
}

TEST(Listeners, ThrowingListenerLeavesTheDispatcherUsable) {
  auto d = std::make_shared<EventDispatcher>();
  int later = 0;
  platform::ListenerId self = 0;
  self = d->addEventListener("go", [&](Event&) {
    // Removing itself before throwing lets the second dispatch get past this listener to the one
    // that counts.
    d->removeEventListener(self);
    throw std::runtime_error("handler failed");
  });
  d->addEventListener("go", [&](Event&) { ++later; });
  EXPECT_THROW(d->dispatchEvent("go"), std::runtime_error);
  EXPECT_EQ(later, 0) << "a failing handler ends the callback it runs in";
  // The removal holds although the handler left by an exception: only the counting listener
  // remains.
  EXPECT_EQ(d->listenerCount(), 1u);
  d->dispatchEvent("go");
  EXPECT_EQ(later, 1);
}

class Watched : public EventDispatcher {
 public:
  std::vector<std::string> added;

 protected:
  // Records the type at each call, so the list shows how often the dispatcher reported a new
  // listener and in what order.
  void listenerAdded(const std::string& type) override { added.push_back(type); }
};

TEST(Listeners, SubclassHearsNewListenersButNotRepeatedOnes) {
  auto d = std::make_shared<Watched>();
  View v;
  d->listen("enterFrame", &v, &View::onGo);
  d->listen("enterFrame", &v, &View::onGo);
  d->addEventListener("click", [](Event&) {});
  // The repeated listen call matched an existing key and was not reported, so "enterFrame" appears
  // once.
  EXPECT_EQ(d->added, (std::vector<std::string>{"enterFrame", "click"}));
  EXPECT_NE(d->findListener("enterFrame", ListenerKey::member(&v, &View::onGo)), 0u);
  EXPECT_EQ(d->findListener("click", ListenerKey::member(&v, &View::onGo)), 0u);
}

// A dispatcher on the stack has no shared owner that a dispatch could hold on to, so here the
// caller has to keep it alive until the call returns.
TEST(Listeners, DispatcherNotHeldBySharedPtrStillDispatches) {
  EventDispatcher d;
  int n = 0;
  d.addEventListener("go", [&](Event& e) {
    EXPECT_EQ(e.target(), &d);
    ++n;
  });
  d.dispatchEvent("go");
  EXPECT_EQ(n, 1);
}

}  // namespace
