/*
 * Drives the loop with a clock set by hand, so timing is exact and no test sleeps. The fixture
 * joins clock, loop and a log of what ran and when: step() makes one pass at the clock's present
 * time, while advance() moves the clock through each due instant on the way. Covered are posted
 * and delayed calls, frame ticks, polled sources, quitting and errors. The last tests build their
 * own loops to check lifetimes.
 */
#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/TimerHandle.h"

namespace {

using platform::Loop;
using platform::ManualClock;
using platform::Millis;

struct LoopFixture : testing::Test {
  // Declared before the loop, which refers to it, so it is also destroyed after the loop.
  ManualClock clock;
  Loop loop{clock};
  std::vector<std::string> log;
  // Makes a callback that logs its name and the time. The time is read when the callback runs, not
  // when it is made.
  auto note(std::string s) {
    return [this, s] { log.push_back(s + "@" + std::to_string(loop.now())); };
  }
};

TEST_F(LoopFixture, PostedCallRunsLaterNeverInside) {
  loop.post([&] {
    log.push_back("posted");
    loop.post([&] { log.push_back("posted from posted"); });
    // Still one entry, so the inner post was queued and not run on the spot.
    EXPECT_EQ(log.size(), 1u);
  });
  EXPECT_TRUE(log.empty());
  loop.step();
  EXPECT_EQ(log, std::vector<std::string>{"posted"});
  loop.step();
  EXPECT_EQ(log, (std::vector<std::string>{"posted", "posted from posted"}));
}

TEST_F(LoopFixture, DelayedCallsRunInTimeOrderTiesInSchedulingOrder) {
  loop.callLater(30, note("b"));
  loop.callLater(10, note("a"));
  loop.callLater(30, note("c"));
  loop.callLater(-5, note("now"));  // a negative delay is no delay
  // Stops one millisecond short of b and c, to show that a call does not run early.
  loop.advance(29);
  EXPECT_EQ(log, (std::vector<std::string>{"now@0", "a@10"}));
  loop.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"now@0", "a@10", "b@30", "c@30"}));
  EXPECT_EQ(loop.now(), 30);
}

TEST_F(LoopFixture, CallScheduledDuringAPassWaitsForTheNextStep) {
  // A countdown tick that schedules the next tick with no delay cannot loop within one step.
  loop.callLater(10, [&] {
    log.push_back("first");
    loop.callLater(0, [&] { log.push_back("second"); });
  });
  clock.set(10);
  // The inner call is due at once, at 10, but it was scheduled during this pass and has to wait
  // for the next one.
  loop.step();
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  loop.step();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(LoopFixture, AdvanceStopsAtEveryInstantInOrder) {
  loop.callLater(100, [&] {
    log.push_back("a@" + std::to_string(loop.now()));
    loop.callLater(50, note("chained"));
  });
  loop.callLater(120, note("b"));
  // Trace: a runs at 100 and schedules a call for 150, and b runs in between at 120. Had the clock
  // jumped straight to 1000, the chained call would have been due at 1050.
  loop.advance(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"a@100", "b@120", "chained@150"}));
  EXPECT_EQ(loop.now(), 1000);
}

TEST_F(LoopFixture, CancelAndTimerHandle) {
  const auto id = loop.callLater(10, note("cancelled"));
  EXPECT_TRUE(loop.isPending(id));
  EXPECT_TRUE(loop.cancel(id));
  EXPECT_FALSE(loop.cancel(id));
  EXPECT_FALSE(loop.cancel(0));

  platform::TimerHandle kept = loop.delay(100, note("first"));
  loop.advance(50);
  // Assigning over the handle cancels the first delay, due at 100. The second starts at 50 and so
  // runs at 150.
  kept = loop.delay(100, note("second"));  // a new delay replaces the kept one
  EXPECT_TRUE(kept.pending());
  loop.advance(200);
  EXPECT_EQ(log, std::vector<std::string>{"second@150"});
  EXPECT_FALSE(kept.pending());
  { platform::TimerHandle dropped = loop.delay(10, note("dropped")); }
  // The handle above went out of scope at once and took its call with it, so the log does not
  // grow.
  loop.advance(100);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(LoopFixture, CallCancellingItselfWhileRunningIsHarmless) {
  platform::TimerId self = 0;
  self = loop.callLater(10, [&] {
    // A call is no longer pending once it runs, so cancelling it from inside reports false.
    EXPECT_FALSE(loop.cancel(self));
    log.push_back("ran");
  });
  loop.advance(10);
  EXPECT_EQ(log, std::vector<std::string>{"ran"});
}

TEST_F(LoopFixture, ThrowingCallEndsOnlyItselfWithOneLine) {
  loop.callLater(10, [] { throw std::runtime_error("boom"); });
  loop.callLater(10, note("after"));
  // Not a std::exception, so it has no message to print, but it must still be caught and give its
  // own line. Together with "boom" that makes two.
  loop.post([] { throw 7; });
  testsupport::captureDiagnostics();
  loop.advance(10);
  const std::string err = testsupport::capturedDiagnostics();
  EXPECT_EQ(log, std::vector<std::string>{"after@10"});
  EXPECT_NE(err.find("boom"), std::string::npos);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2);
}

TEST_F(LoopFixture, NoFrameTicksWithoutHooks) {
  loop.advance(1000);
  EXPECT_EQ(loop.frameCount(), 0u);
  EXPECT_FALSE(loop.nextDeadline().has_value());
  // A negative wait means that there is no deadline at all, as opposed to 0, which means work is
  // due now.
  EXPECT_LT(loop.timeUntilNextWork(), 0);
}

TEST_F(LoopFixture, FrameTicksOnAFixedGridWhileHooked) {
  std::vector<Millis> at;
  const auto hook = loop.addFrameHook([&] { at.push_back(loop.now()); });
  loop.advance(100);
  // Grid points are whole multiples of 1000/30 rounded down: 33.3 gives 33, 66.7 gives 66, and the
  // third is exactly 100. Adding 33 each time would drift to 99.
  EXPECT_EQ(at, (std::vector<Millis>{0, 33, 66, 100}));
  loop.advance(900);
  // Both ends count: 30 ticks after the one at 0.
  EXPECT_EQ(loop.frameCount(), 31u);  // 0 .. 1000 at 30 per second
  EXPECT_TRUE(loop.removeFrameHook(hook));
  loop.advance(1000);
  EXPECT_EQ(loop.frameCount(), 31u);
}

TEST_F(LoopFixture, RequestFrameRunsOneTickAtTheNextGridPoint) {
  clock.set(40);
  loop.requestFrame();
  // 40 lies between the grid points 33 and 66, so the request waits for 66. With no hook, the
  // points at 100 and 133 pass without a tick.
  EXPECT_EQ(loop.nextDeadline(), Millis{66});
  loop.advance(100);
  EXPECT_EQ(loop.frameCount(), 1u);
}

TEST_F(LoopFixture, LateFrameRunsOnceNotABurst) {
  loop.addFrameHook([] {});
  loop.step();  // tick at 0
  clock.set(500);
  loop.step();
  loop.step();
  EXPECT_EQ(loop.frameCount(), 2u);
  // 500 is itself a grid point, the 15th. The points missed since 0 shrink to one tick, the second
  // step at 500 adds none, and the 16th point is 533.
  EXPECT_EQ(loop.nextDeadline(), Millis{533});
}

TEST_F(LoopFixture, ATickFoundLateByAMillisecondStillRuns) {
  // A real loop wakes a little after the grid point it slept for.
  std::vector<Millis> at;
  loop.addFrameHook([&] { at.push_back(loop.now()); });
  for (Millis t : {0, 34, 67, 101, 135}) {
    clock.set(t);
    loop.step();
  }
  EXPECT_EQ(at, (std::vector<Millis>{0, 34, 67, 101, 135}));
  // The grid does not move with late ticks: after a tick at 135 the next is the fifth point, 166,
  // and not 135 + 33 = 168.
  EXPECT_EQ(loop.nextDeadline(), Millis{166});
}

TEST_F(LoopFixture, HookAddedDuringATickWaitsAndRemovedOneIsSkipped) {
  // Still 0 when the first hook is made. It is captured by reference and filled in before the
  // first step.
  platform::FrameHookId second = 0;
  bool added = false;
  loop.addFrameHook([&] {
    log.push_back("a");
    loop.removeFrameHook(second);
    if (!added) {
      added = true;
      loop.addFrameHook([&] { log.push_back("late"); });
    }
  });
  second = loop.addFrameHook([&] { log.push_back("b"); });
  loop.step();
  // Hook a removed b before its turn and added "late", which waits for the tick at 33.
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  loop.advance(33);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "late"}));
}

TEST_F(LoopFixture, DelayedCallsRunBeforeTheFrameTickOfTheSameInstant) {
  loop.addFrameHook(note("frame"));
  loop.callLater(33, note("call"));
  loop.advance(33);
  EXPECT_EQ(log, (std::vector<std::string>{"frame@0", "call@33", "frame@33"}));
}

TEST_F(LoopFixture, SetFrameRateChangesTheGrid) {
  std::vector<Millis> at;
  loop.addFrameHook([&] { at.push_back(loop.now()); });
  loop.setFrameRate(10);
  loop.advance(250);
  EXPECT_EQ(at, (std::vector<Millis>{0, 100, 200}));
  EXPECT_EQ(loop.frameRate(), 10);
}

// A source controlled by the test: pending and wait are set from outside, and polls counts the
// calls. pending is cleared before deliver runs, so a callback may set it again.
class FakeSource : public platform::LoopSource {
 public:
  void poll() override {
    ++polls;
    if (pending) {
      pending = false;
      if (deliver) deliver();
    }
  }
  bool hasPendingWork() const override { return pending; }
  Millis maxWait() const override { return wait; }
  int polls = 0;
  bool pending = false;
  Millis wait = -1;
  std::function<void()> deliver;
};

// The wait is the smallest of the claims: 500 from the timer, then 20 from the source, then 0 once
// the source has work pending.
TEST_F(LoopFixture, SourcesArePolledEachStepAndShapeTheWait) {
  FakeSource s;
  loop.addSource(s);
  loop.addSource(s);  // once only
  loop.callLater(500, [] {});
  EXPECT_EQ(loop.timeUntilNextWork(), 500);
  s.wait = 20;
  EXPECT_EQ(loop.timeUntilNextWork(), 20);
  s.pending = true;
  EXPECT_EQ(loop.timeUntilNextWork(), 0);
  s.deliver = note("data");
  loop.step();
  EXPECT_EQ(s.polls, 1);
  EXPECT_EQ(log, std::vector<std::string>{"data@0"});
  // The source is a local of the test while the loop belongs to the fixture and lives longer, so
  // it must be taken out before it goes.
  loop.removeSource(s);
  loop.step();
  EXPECT_EQ(s.polls, 1);
}

TEST_F(LoopFixture, PostedWorkMeansNoSleep) {
  loop.callLater(500, [] {});
  loop.post([] {});
  EXPECT_EQ(loop.timeUntilNextWork(), 0);
  loop.step();
  EXPECT_EQ(loop.timeUntilNextWork(), 500);
  clock.set(600);
  // The call is 100 ms overdue. The result stays at 0, because a negative number would read as no
  // deadline.
  EXPECT_EQ(loop.timeUntilNextWork(), 0);
}

TEST_F(LoopFixture, ReleaseLaterFreesAtTheNextStep) {
  auto obj = std::make_shared<int>(1);
  std::weak_ptr<int> watch = obj;
  loop.releaseLater(std::move(obj));
  EXPECT_FALSE(watch.expired());
  // A waiting release counts as work, so the loop does not sleep while it still holds the object.
  EXPECT_EQ(loop.timeUntilNextWork(), 0);
  loop.step();
  EXPECT_TRUE(watch.expired());
}

TEST_F(LoopFixture, RunReturnsTheQuitCode) {
  loop.post([&] { loop.quit(3); });
  EXPECT_EQ(loop.run(), 3);
  EXPECT_TRUE(loop.quitting());
  EXPECT_EQ(loop.run(), 3) << "an earlier quit is kept";
}

TEST_F(LoopFixture, SelfRepostingCallIsCutOffWithOneLine) {
  std::function<void()> again = [&] { loop.post(again); };
  loop.post(again);
  testsupport::captureDiagnostics();
  // Each call posts the next for the same instant, so the work never runs out although no time
  // passes. The pass has to be cut off, with a single diagnostic line.
  loop.advance(0);
  const std::string err = testsupport::capturedDiagnostics();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST(Loop, CurrentIsTheInnermostLiveLoop) {
  ManualClock clock;
  EXPECT_EQ(Loop::current(), nullptr);
  {
    Loop outer(clock);
    EXPECT_EQ(Loop::current(), &outer);
    {
      Loop inner(clock);
      EXPECT_EQ(Loop::current(), &inner);
    }
    EXPECT_EQ(Loop::current(), &outer);
  }
  EXPECT_EQ(Loop::current(), nullptr);
}

TEST(Loop, CurrentSurvivesLoopsEndingOutOfOrder) {
  ManualClock clock;
  auto first = std::make_unique<Loop>(clock);
  auto second = std::make_unique<Loop>(clock);
  // The older loop ends first. It must drop out without disturbing the current one, and must not
  // come back as current when the second ends.
  first.reset();
  EXPECT_EQ(Loop::current(), second.get());
  second.reset();
  EXPECT_EQ(Loop::current(), nullptr);
}

TEST(Loop, HandleOutlivingItsLoopIsSafe) {
  ManualClock clock;
  platform::TimerHandle h;
  {
    Loop loop(clock);
    h = loop.delay(10, [] {});
  }
  // The loop and its call are gone. The handle has to notice this, here and in cancel(), without
  // touching the dead loop.
  EXPECT_FALSE(h.pending());
  h.cancel();
}

TEST(Loop, AdvanceNeedsAManualClock) {
  struct Fixed : platform::Clock {
    Millis now() const override { return 5; }
  } fixed;
  Loop loop(fixed);
  // This clock can only be read, so there is nothing for advance() to move.
  EXPECT_THROW(loop.advance(10), std::logic_error);
}

}  // namespace
