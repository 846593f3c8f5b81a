#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Tweener.h"

namespace {

struct Box {
  double x = 0;
};

TEST(Tweener, LinearMoveReachesEndAndCompletes) {
  platform::ManualClock clock;
  platform::Loop loop(clock);
  platform::Tweener tweener(loop);
  auto box = std::make_shared<Box>();
  bool done = false;
  tweener.to(box, {{[b = box.get()] { return b->x; }, [b = box.get()](double v) { b->x = v; }, 100.0}},
             {.duration = 1.0, .ease = platform::ease::linear, .onComplete = [&] { done = true; }});
  loop.advance(500);
  EXPECT_NEAR(box->x, 50.0, 1e-9);
  EXPECT_FALSE(done);
  loop.advance(500);
  EXPECT_DOUBLE_EQ(box->x, 100.0);
  EXPECT_TRUE(done);
  EXPECT_EQ(tweener.activeCount(), 0u);
}

}  // namespace
