/*
 * Checks how platform::Tweener moves properties over time and how a tween ends: by completion,
 * kill, scope disposal, a destroyed target, an exception or the tweener's own destruction. Tweens
 * are given as a target, getter and setter pairs with end values, and options. The tests advance a
 * manual clock and look at the values written to plain Box objects, then at the active counts, to
 * show that an ended tween neither writes again nor stays behind.
 */
#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/core/Tweener.h"

namespace {

using platform::TweenOptions;
using platform::TweenProperty;

// The sets counter grows only through the setter that xOf makes, so it tells a setter that was
// never called from one that wrote the same value.
struct Box {
  double x = 0;
  double y = 0;
  int sets = 0;
};

// The lambdas hold a raw pointer on purpose: a shared one would keep the box alive from inside its
// tween. They are valid only while the box exists, so the tweener must check its target before
// calling them.
TweenProperty xOf(const std::shared_ptr<Box>& b, double to) {
  return {[p = b.get()] { return p->x; },
          [p = b.get()](double v) {
            p->x = v;
            ++p->sets;
          },
          to};
}
TweenProperty yOf(const std::shared_ptr<Box>& b, double to) {
  return {[p = b.get()] { return p->y; }, [p = b.get()](double v) { p->y = v; }, to};
}

struct TweenFixture : testing::Test {
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Tweener tweener{loop};
  std::shared_ptr<Box> box = std::make_shared<Box>();
  std::vector<std::string> log;
};

TEST_F(TweenFixture, LinearMoveOfTwoPropertiesReachesTheEndThenCompletes) {
  box->x = 100;
  tweener.to(box, {xOf(box, 200), yOf(box, -50)},
             {.duration = 0.3, .ease = platform::ease::linear, .onComplete = [&] {
                log.push_back("done x=" + std::to_string(static_cast<int>(box->x)));
              }});
  loop.advance(100);
  // A third of the way after 100 of 300 ms: x is about 133.33 and y about -16.67.
  EXPECT_NEAR(box->x, 100 + 100 * (100.0 / 300), 1e-9);
  EXPECT_NEAR(box->y, -50 * (100.0 / 300), 1e-9);
  // At 299 ms the tween must still be running. The last millisecond writes the exact end values
  // and only then calls onComplete, which is why the log reads x=200.
  loop.advance(199);
  EXPECT_TRUE(log.empty());
  loop.advance(1);
  EXPECT_DOUBLE_EQ(box->x, 200);
  EXPECT_DOUBLE_EQ(box->y, -50);
  EXPECT_EQ(log, std::vector<std::string>{"done x=200"});
  EXPECT_EQ(tweener.activeCount(), 0u);
  EXPECT_FALSE(loop.nextDeadline().has_value()) << "no frame ticks once nothing moves";
}

TEST_F(TweenFixture, DefaultAndChosenEasing) {
  auto other = std::make_shared<Box>();
  tweener.to(box, {xOf(box, 1)}, {.duration = 1.0});
  tweener.to(other, {xOf(other, 1)}, {.duration = 1.0, .ease = platform::ease::backOut});
  loop.advance(500);
  // No easing was given for the first tween, so this pins quadOut as the default.
  EXPECT_NEAR(box->x, platform::ease::quadOut(0.5), 1e-9);
  EXPECT_NEAR(other->x, platform::ease::backOut(0.5), 1e-9);
  EXPECT_GT(other->x, 1.0) << "the window scale-in overshoots";
}

TEST_F(TweenFixture, DelayReadsTheStartValueWhenTheTweenStarts) {
  // Values change on frame ticks (every 100 ms falls on one at 30 per second).
  tweener.to(box, {xOf(box, 10)}, {.duration = 0.2, .delay = 0.2, .ease = platform::ease::linear});
  loop.advance(100);
  EXPECT_EQ(box->sets, 0);
  // The start value is read when the delay ends at 200 ms, not in the call. At 300 ms half of the
  // 200 ms run is over: 5 + 5 * 0.5 = 7.5.
  box->x = 5;  // moved by someone else before the tween begins
  loop.advance(200);
  EXPECT_NEAR(box->x, 5 + 5 * 0.5, 1e-9);
  loop.advance(100);
  EXPECT_DOUBLE_EQ(box->x, 10);
}

TEST_F(TweenFixture, ZeroDurationJumpsAtTheNextTick) {
  bool done = false;
  tweener.to(box, {xOf(box, 7)}, {.duration = 0, .onComplete = [&] { done = true; }});
  EXPECT_EQ(box->x, 0) << "nothing happens inside the call";
  // Advancing by 0 runs what is due without moving the clock, so the jump needs a tick but no
  // time.
  loop.advance(0);
  EXPECT_EQ(box->x, 7);
  EXPECT_TRUE(done);
}

TEST_F(TweenFixture, KillByTargetAndById) {
  auto other = std::make_shared<Box>();
  tweener.to(box, {xOf(box, 100)}, {.duration = 1});
  tweener.to(box, {yOf(box, 100)}, {.duration = 1});
  const auto id = tweener.to(other, {xOf(other, 100)}, {.duration = 1});
  loop.advance(100);
  // The lookup goes by the object's address, so a pointer to void naming the same box finds its
  // tweens.
  std::shared_ptr<void> asVoid = box;
  EXPECT_TRUE(tweener.isTweening(asVoid));
  // Both tweens of the box go, though they came from separate calls, while the tween of the other
  // target runs on to 100.
  EXPECT_EQ(tweener.killTweensOf(box), 2u);
  EXPECT_FALSE(tweener.isTweening(box));
  const double x = box->x;
  loop.advance(2000);
  EXPECT_EQ(box->x, x);
  EXPECT_DOUBLE_EQ(other->x, 100);
  EXPECT_FALSE(tweener.kill(id)) << "finished";
  const auto again = tweener.to(other, {xOf(other, 0)}, {.duration = 1});
  EXPECT_TRUE(tweener.kill(again));
  EXPECT_FALSE(tweener.isActive(again));
}

TEST_F(TweenFixture, DestroyedTargetEndsItsTweenSilently) {
  bool done = false;
  tweener.to(box, {xOf(box, 100)}, {.duration = 1, .onComplete = [&] { done = true; }});
  loop.advance(100);
  // The raw pointers inside the properties now dangle. The tween has to be dropped before its
  // getter or setter is called, and its completion must stay silent.
  box.reset();  // the setter would write into freed memory
  loop.advance(2000);
  EXPECT_FALSE(done);
  EXPECT_EQ(tweener.activeCount(), 0u);
}

TEST_F(TweenFixture, OnCompleteMayStartKillOrDestroy) {
  auto a = std::make_shared<Box>();
  auto b = std::make_shared<Box>();
  // a's completion destroys b (a view removed and freed) and starts a follow-up on a.
  tweener.to(a, {xOf(a, 1)}, {.duration = 0.1, .onComplete = [&] {
                                log.push_back("a done");
                                b.reset();
                                tweener.to(a, {xOf(a, 2)},
                                           {.duration = 0.1, .ease = platform::ease::linear, .onComplete = [&] {
                                              log.push_back("follow-up done");
                                            }});
                              }});
  tweener.to(b, {xOf(b, 1)}, {.duration = 0.1, .onComplete = [&] { log.push_back("b done"); }});
  loop.advance(100);
  EXPECT_EQ(log, std::vector<std::string>{"a done"});
  loop.advance(100);
  EXPECT_EQ(log, (std::vector<std::string>{"a done", "follow-up done"}));
  EXPECT_DOUBLE_EQ(a->x, 2);
}

TEST_F(TweenFixture, ScopeKillsItsTweensAndTheyLeaveItWhenDone) {
  platform::Scope scope;
  tweener.to(box, {xOf(box, 100)}, {.duration = 0.1}, &scope);
  EXPECT_EQ(scope.liveCount(), 1u);
  // Completion removes the tween from the scope; the second tween is cut off 100 ms into its
  // second by the dispose.
  loop.advance(100);
  EXPECT_EQ(scope.liveCount(), 0u);
  tweener.to(box, {xOf(box, 0)}, {.duration = 1}, &scope);
  loop.advance(100);
  scope.dispose();
  const double x = box->x;
  loop.advance(2000);
  EXPECT_EQ(box->x, x);
}

TEST_F(TweenFixture, FailingSetterStopsOnlyItsTween) {
  auto good = std::make_shared<Box>();
  // Fails at its first write. The exception has to end this tween alone, reach the diagnostics and
  // let the other one arrive at 1.
  tweener.to(box, {{[] { return 0.0; }, [](double) { throw std::runtime_error("bad setter"); }, 1.0}}, {.duration = 1});
  tweener.to(good, {xOf(good, 1)}, {.duration = 0.1});
  testsupport::captureDiagnostics();
  loop.advance(200);
  const std::string err = testsupport::capturedDiagnostics();
  EXPECT_NE(err.find("bad setter"), std::string::npos);
  EXPECT_DOUBLE_EQ(good->x, 1);
  EXPECT_EQ(tweener.activeCount(), 0u);
}

TEST_F(TweenFixture, TweenerDestroyedBeforeItsScopeIsSafe) {
  platform::Scope scope;
  {
    // Gone at the end of the block with its tween still active. The scope must then hold no cancel
    // that reaches into the destroyed tweener.
    platform::Tweener local(loop);
    local.to(box, {xOf(box, 100)}, {.duration = 1}, &scope);
  }
  EXPECT_EQ(scope.liveCount(), 0u);
  scope.dispose();
  loop.advance(100);
  EXPECT_EQ(box->sets, 0);
}

// The process-wide count falls back whichever way a tween ends, in whichever tweener it ran.
TEST_F(TweenFixture, EveryEndingLeavesTheProcessWideCount) {
  // The count is shared by the whole process, so the test compares against this starting value
  // instead of 0.
  const std::size_t before = platform::Tweener::activeAnywhere();
  platform::Scope scope;
  auto gone = std::make_shared<Box>();
  auto other = std::make_shared<Box>();
  {
    platform::Tweener second(loop);
    tweener.to(box, {xOf(box, 1)}, {.duration = 0.1});                        // completes
    const auto killed = tweener.to(other, {xOf(other, 1)}, {.duration = 1});  // killed by id
    tweener.to(other, {yOf(other, 1)}, {.duration = 1}, &scope);              // its scope ends
    tweener.to(gone, {xOf(gone, 1)}, {.duration = 1});                        // target freed
    tweener.to(box, {{[] { return 0.0; }, [](double) { throw std::runtime_error("bad"); }, 1}}, {.duration = 1});
    // The exception comes from the completion, after the movement is over; the tween must still be
    // counted out exactly once.
    tweener.to(box, {yOf(box, 1)}, {.duration = 0.1, .onComplete = [] { throw std::runtime_error("bad end"); }});
    second.to(box, {xOf(box, 5)}, {.duration = 1});  // its tweener is destroyed
    EXPECT_EQ(platform::Tweener::activeAnywhere(), before + 7);
    tweener.kill(killed);
    scope.dispose();
    gone.reset();
    testsupport::captureDiagnostics();
    loop.advance(200);
    testsupport::capturedDiagnostics();
    // Six of the seven have ended by 200 ms: one completed, one killed, one by scope, one by freed
    // target and two by exceptions. What is left is the one-second tween of the second tweener,
    // which goes with the block.
    EXPECT_EQ(platform::Tweener::activeAnywhere(), before + 1);
  }
  EXPECT_EQ(platform::Tweener::activeAnywhere(), before);
}

}  // namespace
