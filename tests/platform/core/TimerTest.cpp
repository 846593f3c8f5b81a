/*
 * Checks when platform::Timer ticks, completes and falls silent, on a loop driven by a manual
 * clock that starts at 0. A helper builds timers whose listeners write the tick number and the
 * loop's time into a shared log, so one comparison covers both order and timing. The tests then
 * start, stop, reset, retune or destroy timers, some from inside their own handlers, and compare
 * the log with the exact milliseconds expected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"

namespace {

using platform::Event;
using platform::Timer;
using platform::TimerEvent;
using Log = std::vector<std::string>;

struct TimerFixture : testing::Test {
  platform::ManualClock clock;
  platform::Loop loop{clock};
  Log log;

  // Log entries look like "atick1@30": name, tick number, time. The listeners capture a raw
  // pointer because a shared one would make the timer own itself, and the tests that drop their
  // timer could then never destroy it.
  std::shared_ptr<Timer> make(platform::Millis delay, int repeat, const std::string& name = "") {
    auto t = Timer::create(loop, delay, repeat);
    Timer* raw = t.get();
    t->addEventListener(TimerEvent::TIMER, [this, raw, name](Event& e) {
      EXPECT_EQ(e.target(), raw);
      log.push_back(name + "tick" + std::to_string(raw->currentCount()) + "@" + std::to_string(loop.now()));
    });
    t->addEventListener(TimerEvent::TIMER_COMPLETE,
                        [this, name](Event&) { log.push_back(name + "complete@" + std::to_string(loop.now())); });
    return t;
  }
};

TEST_F(TimerFixture, CountedTimerTicksThenCompletes) {
  auto t = make(30, 3);
  EXPECT_FALSE(t->running());
  loop.advance(100);
  EXPECT_TRUE(log.empty()) << "a timer waits for start()";
  // Started at 100, so the ticks fall at 130, 160 and 190. Completion follows the last tick within
  // the same millisecond.
  t->start();
  loop.advance(200);
  EXPECT_EQ(log, (Log{"tick1@130", "tick2@160", "tick3@190", "complete@190"}));
  EXPECT_FALSE(t->running());
  EXPECT_EQ(t->currentCount(), 3);
  // Starting a finished timer runs it again from the beginning.
  log.clear();
  // The clock stands at 300 here, which puts the first tick of the second run at 330, with the
  // count back at 1.
  t->start();
  loop.advance(90);
  EXPECT_EQ(log, (Log{"tick1@330", "tick2@360", "tick3@390", "complete@390"}));
}

TEST_F(TimerFixture, ZeroRepeatCountRunsForever) {
  auto t = make(50, 0);
  t->start();
  loop.advance(1000);
  // 1000 / 50 = 20: a tick due exactly at the end of the advance is included.
  EXPECT_EQ(t->currentCount(), 20);
  EXPECT_TRUE(t->running());
  EXPECT_EQ(log.back(), "tick20@1000");
}

TEST_F(TimerFixture, StopKeepsTheCountResetClearsIt) {
  auto t = make(100, 5);
  t->start();
  loop.advance(250);
  // Stopped at 250 after ticks at 100 and 200. The 50 ms already waited are lost: the restart at
  // 1250 ticks at 1350, but as tick 3.
  t->stop();
  loop.advance(1000);
  EXPECT_EQ(t->currentCount(), 2);
  t->start();  // counts the whole delay again from now
  loop.advance(100);
  EXPECT_EQ(log.back(), "tick3@1350");
  t->reset();
  EXPECT_FALSE(t->running());
  EXPECT_EQ(t->currentCount(), 0);
  t->start();
  t->start();  // no second schedule
  loop.advance(100);
  EXPECT_EQ(log.back(), "tick1@1450");
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TimerFixture, StopInsideTheTickHandler) {
  auto t = make(10, 0);
  // Added after the helper's listener, so the second tick is logged before this one stops the
  // timer.
  t->addEventListener(TimerEvent::TIMER, [&](Event&) {
    if (t->currentCount() == 2) t->stop();
  });
  t->start();
  loop.advance(100);
  EXPECT_EQ(log, (Log{"tick1@10", "tick2@20"}));
}

TEST_F(TimerFixture, ResetInTheLastTickCancelsTheCompletion) {
  // A one-shot cool-down restarted at each accepted press.
  auto t = make(2000, 1);
  bool restarted = false;
  // With a repeat count of 1 this tick is also the last. Restarting here must suppress the
  // completion due at 2000; the new run ticks at 4000, returns early and completes.
  t->addEventListener(TimerEvent::TIMER, [&](Event&) {
    if (restarted) return;
    restarted = true;
    t->reset();
    t->start();
  });
  t->start();
  loop.advance(5000);
  EXPECT_EQ(log, (Log{"tick1@2000", "tick1@4000", "complete@4000"}));
}

TEST_F(TimerFixture, TimersOfOneDelayTickInStartOrderAndTimersStartedFromTimers) {
  auto a = make(30, 2, "a");
  auto b = make(30, 2, "b");
  auto c = make(30, 1, "c");
  // Starting b first puts it ahead of a at each shared instant, although a was created first. At
  // 60, b completes before a ticks. Then a's completion starts c, which ticks 30 ms later.
  b->start();
  a->start();
  a->addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { c->start(); });
  loop.advance(100);
  EXPECT_EQ(log, (Log{"btick1@30", "atick1@30", "btick2@60", "bcomplete@60", "atick2@60", "acomplete@60", "ctick1@90",
                      "ccomplete@90"}));
}

TEST_F(TimerFixture, SetDelayAndRepeatCountWhileRunning) {
  auto t = make(100, 0);
  t->start();
  loop.advance(150);
  // The tick pending for 200 is replaced: from 150 the new delay gives 180 and 210. The count is
  // then 3, above the new limit of 2.
  t->setDelay(30);  // counts from now with the new delay
  loop.advance(60);
  EXPECT_EQ(log, (Log{"tick1@100", "tick2@180", "tick3@210"}));
  t->setRepeatCount(2);  // already past it: stops
  EXPECT_FALSE(t->running());
  EXPECT_EQ(t->delay(), 30);
  EXPECT_EQ(t->repeatCount(), 2);
  // A delay of 0 is raised to 1, so the next tick is always later than the present instant.
  auto zero = make(0, 1);
  EXPECT_EQ(zero->delay(), 1);
}

TEST_F(TimerFixture, DestroyedTimerNeverTicks) {
  auto t = make(10, 0);
  t->start();
  t.reset();
  loop.advance(100);
  EXPECT_TRUE(log.empty());
  // Destroying the timer also takes its entry out of the loop.
  EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST_F(TimerFixture, TimerDroppedInsideItsOwnTickIsSafe) {
  auto t = make(10, 0);
  // Releases the test's only reference in mid-dispatch. The timer has to survive until its
  // handlers return, and must not schedule another tick.
  t->addEventListener(TimerEvent::TIMER, [&](Event&) { t.reset(); });
  t->start();
  loop.advance(100);
  EXPECT_EQ(log, Log{"tick1@10"});
}

TEST_F(TimerFixture, ScopeStopsItsTimers) {
  platform::Scope scope;
  auto t = make(10, 0);
  // Ownership is set while the timer is stopped. It enters the scope's count on start, so the
  // order of these two calls does not matter to the dispose.
  t->ownBy(scope);
  EXPECT_EQ(scope.liveCount(), 0u) << "a stopped timer cannot run code";
  t->start();
  EXPECT_EQ(scope.liveCount(), 1u);
  loop.advance(10);
  scope.dispose();
  loop.advance(100);
  EXPECT_EQ(log, Log{"tick1@10"});
  EXPECT_FALSE(t->running());
}

}  // namespace
