/*
 * Drives a turn countdown on a manual clock and checks when it ticks, draws, blinks, sounds,
 * completes and gives up its timers. The fixture puts one countdown on the art, hears its
 * completion on the symbol and its sound requests on the parent, and stores each with the loop's
 * time. The tests then move the loop by exact milliseconds, so an early tick fails as surely as a
 * late one. Started without a count, it shows 14, counts down to 0 and completes on the tick after
 * that, which makes 15 ticks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/control/fight/Timekeeper.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/view/fight/UserTimeView.h"
#include "platform/assets/Timeline.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"

namespace app {
namespace {

// A countdown on the built art inside a parent that hears its tick sounds, on a manual clock that starts
// at 0, where the countdown (and with it the 50 ms poll grid of its tick source) is made.
class CountdownTest : public testing::Test {
 protected:
  // The loop runs on this clock, so the clock is declared before it and destroyed after it.
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  testsupport::FakeArt art;
  std::shared_ptr<platform::Sprite> parent = std::make_shared<platform::Sprite>();
  std::shared_ptr<UserTimeView> timer;
  std::vector<platform::Millis> completions;
  // The tick sound's requests: the play count (1 plays, -1 stops) and when.
  std::vector<std::pair<int, platform::Millis>> sounds;

  void SetUp() override {
    if (!art.loaded) {
      // A skip returns from SetUp only. GoogleTest still runs TearDown, which is why that one
      // checks `timer` for null.
      GTEST_SKIP() << "the art is not built";
    }
    auto symbol = LibData::instance()->getClass("fight.timer");
    ASSERT_NE(symbol, nullptr);
    // The symbol goes into the parent before the countdown starts, or its sound requests would
    // have no way up to the listener below.
    parent->addChild(symbol);
    timer = CpgbTimeView::create(symbol, &loop, scope);
    symbol->addEventListener(Events::TIME_COUNT_COMPLETE,
                             [this](platform::Event&) { completions.push_back(loop.now()); });
    parent->addEventListener(Events::PLAY_VOICE, [this](platform::Event& e) {
      const auto* data = static_cast<HasDataEvent&>(e).dataAs<PlayVoiceData>();
      // An ASSERT inside a lambda leaves just the lambda, so the null data is not read but the
      // test itself runs on.
      ASSERT_NE(data, nullptr);
      EXPECT_NE(data->soundInfo._linkName.find("timeOut"), std::string::npos);
      EXPECT_FALSE(data->soundInfo._isCanOverlap);
      sounds.emplace_back(data->soundInfo._loopNum, loop.now());
    });
  }
  void TearDown() override {
    if (timer) {
      // The countdown goes before the scope that it was created with. A test may have disposed it
      // already, so a second dispose has to be harmless.
      timer->dispose();
    }
    scope.dispose();
    testsupport::dropSingletons();
  }

  // The casts are unchecked: `name` must be a direct child of the countdown's art and a container
  // itself.
  std::shared_ptr<platform::DisplayObjectContainer> holder(const char* name) const {
    return std::static_pointer_cast<platform::DisplayObjectContainer>(
        std::static_pointer_cast<platform::DisplayObjectContainer>(timer->UI())->getChildByName(name));
  }
  // Keeps the times of the plays and drops the stops, so a completion's -1 entry does not show up
  // here.
  std::vector<int> plays() const {
    std::vector<int> at;
    for (const auto& [count, when] : sounds) {
      if (count == 1) {
        at.push_back(static_cast<int>(when));
      }
    }
    return at;
  }
};

// Ticks come at the first poll of the grid (50 ms apart from the countdown's creation) with more than
// 1000 ms gathered since the start: 1050 ms after a start at a poll, 1030 ms after one 20 ms past a poll;
// then 1000 ms apart.
TEST_F(CountdownTest, CompletesOnTheTickAfterZeroFromEitherStart) {
  struct Case {
    // Counted from this case's own creation, because the poll grid starts there. At 520 the polls
    // at 1500 and 1550 have gathered 980 and 1030 ms, so the second one ticks.
    platform::Millis startOffset;
    int repeatCount;
    platform::Millis firstTickAfterStart;
    int ticks;
  };
  // A count of -1 shows 14 first and a count of 15 shows 15; the final tick that completes comes
  // on top, hence 15 and 16 ticks.
  for (const Case& c :
       {Case{500, -1, 1050, 15}, Case{520, -1, 1030, 15}, Case{500, 15, 1050, 16}, Case{520, 15, 1030, 16}}) {
    SCOPED_TRACE("start " + std::to_string(c.startOffset) + " ms after creation, count " +
                 std::to_string(c.repeatCount));
    auto symbol = LibData::instance()->getClass("fight.timer");
    parent->addChild(symbol);
    // Each case makes a fresh countdown to get a fresh grid. The fixture's own timer is never
    // started here, so it adds no ticks.
    auto countdown = CpgbTimeView::create(symbol, &loop, scope);
    std::vector<platform::Millis> done;
    symbol->addEventListener(Events::TIME_COUNT_COMPLETE, [&](platform::Event&) { done.push_back(loop.now()); });
    loop.advance(c.startOffset);
    const platform::Millis start = loop.now();
    countdown->startCount(c.repeatCount);
    EXPECT_EQ(countdown->countNum(), c.ticks - 1);
    EXPECT_TRUE(symbol->visible());
    loop.advance(c.firstTickAfterStart - 1);
    EXPECT_EQ(countdown->countNum(), c.ticks - 1) << "no tick before the poll that passes 1000 ms";
    loop.advance(1);
    EXPECT_EQ(countdown->countNum(), c.ticks - 2);
    // The first tick has its own delay and the remaining ones are 1000 ms apart. For the first
    // case that is 500 + 1050 + 14 * 1000 = 15550.
    const platform::Millis last = start + c.firstTickAfterStart + (c.ticks - 1) * 1000;
    loop.advance(last - 1 - loop.now());
    EXPECT_EQ(countdown->countNum(), 0) << "0 shows for one tick";
    EXPECT_TRUE(done.empty());
    loop.advance(1);
    EXPECT_EQ(done, std::vector<platform::Millis>{last});
    EXPECT_FALSE(symbol->visible());
    EXPECT_FALSE(countdown->isRunning());
    loop.advance(5000);
    EXPECT_EQ(done.size(), 1u) << "it completes once";
    // The symbol stays in the parent with a listener that refers to `done`, so the countdown ends
    // before `done` goes out of scope.
    countdown->dispose();
  }
}

TEST_F(CountdownTest, TicksAloudAndBlinksFromFive) {
  timer->startCount();
  loop.advance(1050 + 7 * 1000);  // 8 ticks: shows 6
  EXPECT_EQ(timer->countNum(), 6);
  EXPECT_FALSE(timer->isCanShine());
  EXPECT_TRUE(plays().empty());
  const auto frames = loop.frameCount();
  EXPECT_EQ(frames, 0u) << "no frame work before the blink";
  loop.advance(1000);
  EXPECT_EQ(timer->countNum(), 5);
  EXPECT_TRUE(timer->isCanShine());
  EXPECT_EQ(plays(), std::vector<int>{9050});
  loop.advance(40);  // one frame tick
  const auto clip = std::dynamic_pointer_cast<platform::Timeline>(timer->UI());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->currentFrame(), 2) << "the blink plays from frame 2";
  // Goes from 9050 to 15050, the completion tick; the 40 ms of the frame check are already spent.
  loop.advance(6000 - 40);
  EXPECT_EQ(plays(), (std::vector<int>{9050, 10050, 11050, 12050, 13050, 14050, 15050}))
      << "5 to 0 and the completion tick, one sound each";
  EXPECT_EQ(completions, std::vector<platform::Millis>{15050});
  // The last tick requests its sound first and the stop after it, so the stop must be the newest
  // entry.
  EXPECT_EQ(sounds.back().first, -1) << "the completion stops the tick sound";
  EXPECT_FALSE(timer->isCanShine());
}

TEST_F(CountdownTest, AStartAgainShowsFourteenWithoutBlinking) {
  timer->startCount();
  // Eleven ticks take 14 down to 3, and the restart at 11050 falls on a poll, so its first tick
  // needs the full 1050 ms.
  loop.advance(1050 + 10 * 1000);
  EXPECT_EQ(timer->countNum(), 3);
  EXPECT_TRUE(timer->isCanShine());
  timer->startCount();
  EXPECT_EQ(timer->countNum(), 14);
  EXPECT_FALSE(timer->isCanShine());
  const auto frames = loop.frameCount();
  loop.advance(1000);
  EXPECT_EQ(loop.frameCount(), frames) << "the blink's frame watch ended";
  loop.advance(50);
  EXPECT_EQ(timer->countNum(), 13) << "the new count's first tick is 1050 ms after its start";
}

// While it does not blink, the countdown wakes the loop once per tick and runs no frame.
TEST_F(CountdownTest, WakesOnlyForItsTicks) {
  timer->startCount();
  // Steps the loop at its own deadlines instead of advancing through them, so an extra wake-up
  // between two ticks would show as a wrong deadline. The eighth and last step is at 8050, one
  // tick before the blink begins.
  for (platform::Millis due = 1050; due <= 8050; due += 1000) {
    // A missing deadline becomes -1, which matches no due time and fails the check without reading
    // an empty optional.
    EXPECT_EQ(loop.nextDeadline().value_or(-1), due);
    clock.set(due);
    loop.step();
  }
  EXPECT_EQ(timer->countNum(), 6);
  EXPECT_EQ(loop.frameCount(), 0u);
  timer->initialize();
  EXPECT_FALSE(loop.nextDeadline().has_value()) << "a stopped countdown keeps no wake-up";
}

TEST_F(CountdownTest, DrawsOneDigitAtFortyThreeAndTwoFromTwentyTwo) {
  struct Case {
    int count;
    double leftX;
    int left;
    int right;
  };
  // One running countdown takes all counts in falling order, so going from 10 to 9 also proves
  // that the old right digit is removed.
  for (const Case& c :
       {Case{15, 22, 1, 1}, Case{14, 22, 1, 1}, Case{10, 22, 1, 1}, Case{9, 43, 1, 0}, Case{0, 43, 1, 0}}) {
    SCOPED_TRACE(c.count);
    timer->startCount(c.count);
    EXPECT_EQ(holder("numLeft")->x(), c.leftX);
    EXPECT_EQ(holder("numLeft")->numChildren(), c.left);
    EXPECT_EQ(holder("numRight")->numChildren(), c.right);
  }
  // The digits are the symbols of their values: 14 shows a 1 and a 4.
  timer->startCount(14);
  const auto one = LibData::instance()->getClass("time1");
  const auto four = LibData::instance()->getClass("time4");
  // The drawn digit and the one made here are separate objects, so their widths are compared.
  EXPECT_EQ(holder("numLeft")->getChildAt(0)->width(), one->width());
  EXPECT_EQ(holder("numRight")->getChildAt(0)->width(), four->width());
}

TEST_F(CountdownTest, TheTickSourceDiesWithItsCountdown) {
  timer->startCount();
  // Fetched before the dispose, to be asked afterwards whether it was destroyed.
  const auto keeper = timer->timekeeper();
  EXPECT_GT(scope.liveCount(), 0u);
  timer->dispose();
  EXPECT_TRUE(keeper->destroyed());
  EXPECT_EQ(scope.liveCount(), 0u);
  EXPECT_FALSE(loop.nextDeadline().has_value());
  // Well past the 15050 ms at which this count would have completed.
  loop.advance(20000);
  EXPECT_TRUE(completions.empty());
}

TEST_F(CountdownTest, ACountdownWithoutArtCountsAndCompletes) {
  auto bare = UserTimeView::create(nullptr, &loop, scope);
  bare->startCount(1);
  // A count of 1 reaches 0 at 1050 and completes at 2050. With no symbol to listen on, the stopped
  // state and the -1 stand for the completion.
  loop.advance(2050);
  EXPECT_FALSE(bare->isRunning());
  EXPECT_EQ(bare->countNum(), -1);
  bare->dispose();
}

}  // namespace
}  // namespace app
