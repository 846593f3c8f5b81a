#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"

namespace {

using platform::Event;
using platform::Timer;
using platform::TimerEvent;

struct TimerFixture : testing::Test {
  platform::ManualClock clock;
  platform::Loop loop{clock};
  std::vector<std::string> log;

  void record(const std::shared_ptr<Timer>& t) {
    Timer* raw = t.get();
    t->addEventListener(TimerEvent::TIMER, [this, raw](Event&) {
      log.push_back("tick" + std::to_string(raw->currentCount()) + "@" + std::to_string(loop.now()));
    });
    t->addEventListener(TimerEvent::TIMER_COMPLETE,
                        [this](Event&) { log.push_back("complete@" + std::to_string(loop.now())); });
  }
};

TEST_F(TimerFixture, CountedTimerTicksThenCompletes) {
  auto t = Timer::create(loop, 30, 3);
  record(t);
  t->start();
  loop.advance(200);
  EXPECT_EQ(log, (std::vector<std::string>{"tick1@30", "tick2@60", "tick3@90", "complete@90"}));
  EXPECT_FALSE(t->running());
  EXPECT_EQ(t->currentCount(), 3);
}

}  // namespace
