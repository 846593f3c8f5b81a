#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/ManualClock.h"

TEST(Diag, FoldsNewlinesIntoOneLine) {
  testing::internal::CaptureStderr();
  platform::diag("two\nlines");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "two lines\n");
}

namespace {

// Lines from one place (this function's one call).
void fromOnePlace(int n) {
  for (int i = 0; i < n; ++i) {
    platform::diag("broken " + std::to_string(i));
  }
}

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST(Diag, OnePlaceWritesAtMostTenLinesASecondAndThenSaysHowManyItLeftOut) {
  platform::ManualClock clock;
  platform::setDiagClock(&clock);
  struct Step {
    platform::Millis advance;
    int sent;
    int written;   // lines of the place, the summary not counted
    bool summary;  // one line tells how many were left out before
  };
  const Step steps[] = {
      {0, 25, platform::kDiagLinesPerSecond, false},
      {500, 5, 0, false},  // the same second
      {500, 3, 3, true},   // the next: 20 left out, said before its first line
      {1000, 0, 0, false},
      {1000, 10, 10, false},
  };
  for (const Step& step : steps) {
    clock.set(clock.now() + step.advance);
    testing::internal::CaptureStderr();
    fromOnePlace(step.sent);
    const std::string out = testing::internal::GetCapturedStderr();
    const bool summary = out.find("20 more lines from LogTest.cpp:") != std::string::npos;
    EXPECT_EQ(summary, step.summary) << out;
    EXPECT_EQ(lines(out), step.written + (summary ? 1 : 0)) << out;
  }
  platform::setDiagClock(nullptr);
}

TEST(Diag, PlacesAreLimitedApartAndALeftOutCountIsSaidAtAnyLaterLine) {
  platform::ManualClock clock;
  platform::setDiagClock(&clock);
  testing::internal::CaptureStderr();
  fromOnePlace(12);
  platform::diag("another place");
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines(out), 11);
  EXPECT_NE(out.find("another place"), std::string::npos);
  clock.set(clock.now() + 1000);
  testing::internal::CaptureStderr();
  platform::diag("later, elsewhere");
  out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.rfind("diagnostics: 2 more lines from LogTest.cpp:", 0), 0u) << out;
  EXPECT_NE(out.find(" left out\nlater, elsewhere\n"), std::string::npos) << out;
  EXPECT_EQ(lines(out), 2);
  platform::setDiagClock(nullptr);
}

TEST(Diag, AHugeLineIsCut) {
  testing::internal::CaptureStderr();
  platform::diag(std::string(100000, 'x'));
  EXPECT_EQ(testing::internal::GetCapturedStderr().size(), 4097u);
}
