#include "app/control/fight/Timekeeper.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/event/TimekeeperEvent.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"

namespace app {
namespace {

class TimekeeperTest : public testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  std::shared_ptr<Timekeeper> keeper = Timekeeper::create(&loop, scope);
  std::vector<platform::Millis> ticks;

  void SetUp() override {
    keeper->addEventListener(TimekeeperEvent::CHANGE, [this](platform::Event&) { ticks.push_back(loop.now()); });
  }
};

// Ticks come at the polls of the 50 ms grid that starts when the source is made: the first poll whose
// gathered time is above 1000 ms.
TEST_F(TimekeeperTest, TicksComeOnTheTwentyFirstPollThenTwentyPollsApart) {
  loop.advance(500);  // a start at a poll instant
  keeper->startTicking();
  loop.advance(3100);
  EXPECT_EQ(ticks, (std::vector<platform::Millis>{500 + 1050, 500 + 2050, 500 + 3050}));
}

TEST_F(TimekeeperTest, AStartBetweenPollsWaitsForThePollAfterTheSecond) {
  loop.advance(520);  // 20 ms after a poll
  keeper->startTicking();
  loop.advance(2100);
  EXPECT_EQ(ticks, (std::vector<platform::Millis>{1550, 2550}));
  EXPECT_EQ(keeper->regulatorAcc, 30);
}

TEST_F(TimekeeperTest, AStallComesOutAsSeveralTicksAtOnceWithTheRestCarried) {
  keeper->startTicking();
  // The loop is held up for 3.2 s: the poll due in that time runs when the loop is back.
  clock.set(3200);
  loop.advance(0);
  EXPECT_EQ(ticks, (std::vector<platform::Millis>{3200, 3200, 3200}));
  EXPECT_EQ(keeper->regulatorAcc, 200);
  // The polls go on 50 ms apart from the late one.
  loop.advance(1000);
  EXPECT_EQ(ticks.size(), 4u);
  EXPECT_EQ(ticks.back(), 3200 + 850);
}

TEST_F(TimekeeperTest, TheLoopWakesOnlyForTicks) {
  keeper->startTicking();
  EXPECT_EQ(loop.nextDeadline().value_or(-1), 1050);
  loop.advance(1050);
  EXPECT_EQ(loop.nextDeadline().value_or(-1), 2050);
  keeper->stopTicking();
  EXPECT_FALSE(loop.nextDeadline().has_value()) << "a stopped source keeps no wake-up";
}

TEST_F(TimekeeperTest, AHandlerThatStopsOrRestartsEndsTheTicksOwed) {
  keeper->addEventListener(TimekeeperEvent::CHANGE, [this](platform::Event&) {
    if (ticks.size() == 1) keeper->stopTicking();
  });
  keeper->startTicking();
  clock.set(3500);
  loop.advance(0);
  EXPECT_EQ(ticks.size(), 1u);
  loop.advance(5000);
  EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(TimekeeperTest, EachTickAddsTheDurationAndTheSourceDiesWithItsOwner) {
  keeper->setValue(0);
  keeper->startTicking();
  double last = 0;
  keeper->addEventListener(TimekeeperEvent::CHANGE,
                           [&last](platform::Event& e) { last = static_cast<TimekeeperEvent&>(e).time; });
  loop.advance(2100);
  EXPECT_EQ(last, 2000);
  EXPECT_GT(scope.liveCount(), 0u);
  scope.dispose();
  EXPECT_TRUE(keeper->destroyed());
  EXPECT_EQ(scope.liveCount(), 0u);
  loop.advance(5000);
  EXPECT_EQ(ticks.size(), 2u);
}

}  // namespace
}  // namespace app
