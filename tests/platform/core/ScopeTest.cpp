/*
 * Checks that work registered with a platform::Scope ends with it: listeners, delayed and posted
 * calls, timers, tweens and plain cancel functions. The tests register something, dispose the
 * scope or let the work finish, then dispatch events or advance a manual clock so that a callback
 * left behind would have its chance to fire. Callbacks leave their trace in the fixture's log or
 * in a counter, while liveCount() tells how many registrations could still run code.
 */
#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/Tweener.h"

namespace {

using platform::Event;
using platform::EventDispatcher;
using platform::Scope;

// Declaration order matters: the loop is built on the clock and the tweener on the loop, and
// destruction runs the other way round. Scopes are locals of the tests, so they go before the loop
// they registered with.
struct ScopeFixture : testing::Test {
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Tweener tweener{loop};
  std::vector<std::string> log;
};

struct Panel {
  void onClick(Event&) { ++clicks; }
  int clicks = 0;
};

// The count of 7 is two listeners, one delayed call, one posted call, the running timer, the tween
// and the plain cancel function.
TEST_F(ScopeFixture, DisposeCancelsEveryKindOfRegistration) {
  auto button = std::make_shared<EventDispatcher>();
  auto timer = platform::Timer::create(loop, 10, 0);
  auto node = std::make_shared<double>(0);
  Panel panel;
  Scope scope;
  scope.listen(button, "click", [&](Event&) { log.push_back("click"); });
  scope.listen(button, "click", &panel, &Panel::onClick);
  scope.callLater(loop, 100, [&] { log.push_back("delayed"); });
  scope.post(loop, [&] { log.push_back("posted"); });
  timer->ownBy(scope);
  timer->addEventListener(platform::TimerEvent::TIMER, [&](Event&) { log.push_back("tick"); });
  timer->start();
  // The getter and setter hold a raw pointer, so the tween's properties do not keep the target
  // alive; the shared pointer passed first is what identifies it.
  tweener.to(node, {{[n = node.get()] { return *n; }, [n = node.get()](double v) { *n = v; }, 10.0}}, {.duration = 1.0},
             &scope);
  int cancelled = 0;
  scope.add([&] { ++cancelled; });  // another area's registration (a socket, a request)
  EXPECT_EQ(scope.liveCount(), 7u);

  scope.dispose();
  EXPECT_TRUE(scope.isDisposed());
  EXPECT_EQ(scope.liveCount(), 0u);
  EXPECT_EQ(cancelled, 1);
  button->dispatchEvent("click");
  // Far enough to pass the 10 ms timer, the 100 ms delayed call and the end of the 1 s tween, had
  // one of them survived.
  loop.advance(2000);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(panel.clicks, 0);
  EXPECT_EQ(*node, 0.0);
  // These counts show that the registrations were taken out of the dispatcher, tweener and loop,
  // not merely silenced.
  EXPECT_EQ(button->listenerCount(), 0u);
  EXPECT_EQ(tweener.activeCount(), 0u);
  EXPECT_EQ(loop.pendingCount(), 0u);
  scope.dispose();  // twice is harmless
  EXPECT_EQ(cancelled, 1);
}

TEST_F(ScopeFixture, FinishedThingsLeaveTheScope) {
  Scope scope;
  scope.callLater(loop, 10, [&] { log.push_back("ran"); });
  const auto reg = scope.add([] {});
  EXPECT_EQ(scope.liveCount(), 2u);
  loop.advance(10);
  EXPECT_EQ(scope.liveCount(), 1u);
  // An id is good for one removal: the second attempt reports false and changes nothing.
  EXPECT_TRUE(scope.remove(reg));
  EXPECT_FALSE(scope.remove(reg));
  EXPECT_EQ(scope.liveCount(), 0u);
  // A listener whose dispatcher is gone cannot run code any more.
  auto d = std::make_shared<EventDispatcher>();
  scope.listen(d, "x", [](Event&) {});
  EXPECT_EQ(scope.liveCount(), 1u);
  // This drops the last strong reference. The count falls without a call on the scope, so a
  // registration must not keep its dispatcher alive.
  d.reset();
  EXPECT_EQ(scope.liveCount(), 0u);
}

TEST_F(ScopeFixture, LateCompletionsAreDropped) {
  platform::ScopeToken token;
  std::function<void(int)> completion;
  {
    Scope scope;
    token = scope.token();
    EXPECT_TRUE(token.alive());
    // The guarded function is copied out to a variable that outlives the scope, as a pending reply
    // would. Called with 1 it runs; called with 2 after the inner block it must do nothing.
    completion = scope.guard([&](int code) { log.push_back("reply " + std::to_string(code)); });
    completion(1);
  }  // destroyed: disposed
  EXPECT_FALSE(token.alive());
  EXPECT_FALSE(token);
  completion(2);
  EXPECT_EQ(log, std::vector<std::string>{"reply 1"});
  EXPECT_FALSE(platform::ScopeToken().alive());
}

TEST_F(ScopeFixture, APostedCallIsCountedUntilItRunsAndDisposeDestroysIt) {
  // A module's posted call must not outlive the module's scope in the loop's queue: its code goes at unload.
  auto captured = std::make_shared<int>(0);
  // The closure becomes the sole owner of the integer through the move below, so this weak pointer
  // expires exactly when the closure itself is destroyed. That proves more than the call not
  // running.
  std::weak_ptr<int> watch = captured;
  Scope scope;
  scope.post(loop, [c = std::move(captured)] { ++*c; });
  EXPECT_EQ(scope.liveCount(), 1u);
  scope.dispose();
  EXPECT_TRUE(watch.expired());
  loop.settle();

  Scope other;
  int ran = 0;
  // The other half of the rule: a posted call that did run leaves the scope by itself, with no
  // dispose needed.
  other.post(loop, [&] { ++ran; });
  loop.settle();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(other.liveCount(), 0u);
}

// A disposed scope keeps nothing. A cancel function handed to it is run on the spot, and 0 comes
// back in place of a registration id, so late registrations cannot leak.
TEST_F(ScopeFixture, RegisteringOnADisposedScopeCancelsAtOnce) {
  Scope scope;
  scope.dispose();
  int cancelled = 0;
  EXPECT_EQ(scope.add([&] { ++cancelled; }), 0u);
  EXPECT_EQ(cancelled, 1);
  auto d = std::make_shared<EventDispatcher>();
  EXPECT_EQ(scope.listen(d, "x", [](Event&) {}), 0u);
  EXPECT_EQ(scope.callLater(loop, 10, [] {}), 0u);
  scope.post(loop, [&] { log.push_back("posted"); });
  EXPECT_EQ(tweener.to(nullptr, {}, {.duration = 1}, &scope), 0u);
  loop.advance(100);
  EXPECT_EQ(d->listenerCount(), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(ScopeFixture, DisposeInsideAHandlerOfAThingItCancels) {
  // A window closed by its own button: the scope goes inside the click, later listeners stay silent.
  auto button = std::make_shared<EventDispatcher>();
  auto scope = std::make_unique<Scope>();
  // The handler disposes the scope that holds its own registration, while the dispatch is still
  // going through the listeners. The unique_ptr is left alone, so the Scope object itself outlives
  // the call.
  scope->listen(button, "click", [&](Event&) {
    log.push_back("first");
    scope->dispose();
  });
  scope->listen(button, "click", [&](Event&) { log.push_back("second"); });
  scope->callLater(loop, 0, [&] { log.push_back("delayed"); });
  button->dispatchEvent("click");
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  loop.advance(10);
  EXPECT_EQ(log, std::vector<std::string>{"first"});

  // A delayed call that disposes its own scope, the object owning it released on the loop.
  auto owner = std::make_shared<Scope>();
  std::weak_ptr<Scope> watch = owner;
  // The raw pointer is taken while the owner still holds the scope. The callback disposes through
  // it, then hands the last strong reference to the loop, so the Scope is not destroyed underneath
  // its own running callback.
  owner->callLater(loop, 10, [&, raw = owner.get()] {
    raw->dispose();
    loop.releaseLater(std::move(owner));
  });
  // Due at the same 10 ms but registered second, so it must be cancelled by the first call
  // although its time has already come. The log therefore still holds just "first".
  owner->callLater(loop, 10, [&] { log.push_back("same instant"); });
  loop.advance(10);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(watch.expired());
}

// A child counts as one registration in its parent, whatever it holds itself: two children and one
// cancel function make 3, and the children's delayed calls are not added.
TEST_F(ScopeFixture, ChildScopesGoWithTheirParent) {
  Scope module;
  auto window = std::make_unique<Scope>(module);
  Scope other(module);
  window->callLater(loop, 10, [&] { log.push_back("window"); });
  other.callLater(loop, 10, [&] { log.push_back("other"); });
  module.add([] {});
  EXPECT_EQ(module.liveCount(), 3u);
  window.reset();  // a child disposed on its own leaves its parent
  EXPECT_EQ(module.liveCount(), 2u);
  module.dispose();
  EXPECT_TRUE(other.isDisposed());
  EXPECT_EQ(module.liveCount(), 0u);
  loop.advance(100);
  EXPECT_TRUE(log.empty());
  Scope late(module);  // made under a disposed parent
  EXPECT_TRUE(late.isDisposed());
}

TEST_F(ScopeFixture, AFailingCancelDoesNotStopTheOthers) {
  Scope scope;
  int cancelled = 0;
  scope.add([] { throw std::runtime_error("close failed"); });
  scope.add([&] { ++cancelled; });
  // Capturing starts before the dispose because the exception is reported as diagnostic text and
  // does not reach the caller.
  testsupport::captureDiagnostics();
  scope.dispose();
  const std::string err = testsupport::capturedDiagnostics();
  EXPECT_EQ(cancelled, 1);
  EXPECT_NE(err.find("close failed"), std::string::npos);
}

TEST_F(ScopeFixture, CancelMayTouchTheScope) {
  Scope scope;
  platform::RegistrationId second = 0;
  int late = 0;
  // The id is captured by reference since it is assigned only after this call. Removing another
  // registration and adding a new one both change the scope in the middle of its disposal, which
  // must neither skip nor repeat work.
  scope.add([&] {
    scope.remove(second);
    scope.add([&] { ++late; });  // cancelled at once: the scope is disposing
  });
  second = scope.add([] {});
  scope.dispose();
  EXPECT_EQ(late, 1);
  EXPECT_EQ(scope.liveCount(), 0u);
}

TEST_F(ScopeFixture, RepeatedMemberListenerIsTrackedOnce) {
  auto d = std::make_shared<EventDispatcher>();
  Panel panel;
  Scope scope;
  const auto a = scope.listen(d, "click", &panel, &Panel::onClick);
  // The same dispatcher, event type, object and method give back the first id, so one click calls
  // the method once. Lambdas offer no such identity to compare.
  EXPECT_EQ(scope.listen(d, "click", &panel, &Panel::onClick), a);
  EXPECT_EQ(scope.liveCount(), 1u);
  d->dispatchEvent("click");
  EXPECT_EQ(panel.clicks, 1);
}

TEST_F(ScopeFixture, ManyEndedListenersDoNotPileUp) {
  Scope scope;
  for (int i = 0; i < 1000; ++i) {
    // Each dispatcher dies at the end of its turn, leaving an ended registration behind.
    auto d = std::make_shared<EventDispatcher>();
    scope.listen(d, "x", [](Event&) {});
  }
  auto live = std::make_shared<EventDispatcher>();
  scope.listen(live, "x", [](Event&) {});
  EXPECT_EQ(scope.liveCount(), 1u);
  // liveCount() would hide dead entries, so this looks at the stored ones: after 1001 listens
  // fewer than 100 may remain, which requires cleaning up while registering.
  EXPECT_LT(scope.state()->registrationCount(), 100u);
}

}  // namespace
