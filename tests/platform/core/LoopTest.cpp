#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/TimerHandle.h"

namespace {

using platform::Loop;
using platform::ManualClock;

struct LoopFixture : testing::Test {
  ManualClock clock;
  Loop loop{clock};
  std::vector<std::string> log;
};

TEST_F(LoopFixture, PostedCallRunsLaterNeverInside) {
  loop.post([&] { log.push_back("posted"); });
  EXPECT_TRUE(log.empty());
  loop.advance(0);
  EXPECT_EQ(log, std::vector<std::string>{"posted"});
}

TEST_F(LoopFixture, DelayedCallsRunInTimeOrderTiesInSchedulingOrder) {
  loop.callLater(30, [&] { log.push_back("b30"); });
  loop.callLater(10, [&] { log.push_back("a10"); });
  loop.callLater(30, [&] { log.push_back("c30"); });
  loop.advance(29);
  EXPECT_EQ(log, std::vector<std::string>{"a10"});
  loop.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a10", "b30", "c30"}));
}

TEST_F(LoopFixture, HandleCancelsWhenReplaced) {
  platform::TimerHandle kept = loop.delay(100, [&] { log.push_back("first"); });
  loop.advance(50);
  kept = loop.delay(100, [&] { log.push_back("second"); });
  loop.advance(200);
  EXPECT_EQ(log, std::vector<std::string>{"second"});
  EXPECT_FALSE(kept.pending());
}

TEST_F(LoopFixture, ThrowingCallEndsOnlyItself) {
  loop.callLater(10, [] { throw std::runtime_error("boom"); });
  loop.callLater(10, [&] { log.push_back("after"); });
  testing::internal::CaptureStderr();
  loop.advance(10);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, std::vector<std::string>{"after"});
  EXPECT_NE(err.find("boom"), std::string::npos);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

}  // namespace
