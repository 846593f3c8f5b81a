/*
 * Compares easing curves with known numbers. A table test runs thirteen curves at five progress
 * values, which pins both ends and the shape between them. Two finer scans in steps of 1/1000 then
 * check what five samples cannot show: how far backOut climbs above 1, and that bounceOut has no
 * jump where its arcs meet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Easing.h"

namespace {

namespace ease = platform::ease;

// One table row. The sampling loop indexes at without a bounds check, so each row needs exactly
// five values, in the order of the progress array.
struct Curve {
  std::string name;
  platform::Easing fn;
  // Values at progress 0, 0.25, 0.5, 0.75 and 1.
  std::vector<double> at;
};

TEST(Easing, SamplePoints) {
  const std::vector<Curve> curves = {
      {"linear", ease::linear, {0, 0.25, 0.5, 0.75, 1}},
      {"quadIn", ease::quadIn, {0, 0.0625, 0.25, 0.5625, 1}},
      {"quadOut", ease::quadOut, {0, 0.4375, 0.75, 0.9375, 1}},
      {"quadInOut", ease::quadInOut, {0, 0.125, 0.5, 0.875, 1}},
      {"cubicIn", ease::cubicIn, {0, 0.015625, 0.125, 0.421875, 1}},
      {"cubicOut", ease::cubicOut, {0, 0.578125, 0.875, 0.984375, 1}},
      {"cubicInOut", ease::cubicInOut, {0, 0.0625, 0.5, 0.9375, 1}},
      {"backIn", ease::backIn, {0, -0.064137, -0.087698, 0.18259, 1}},
      {"backOut", ease::backOut, {0, 0.81741, 1.087697, 1.064137, 1}},
      {"backInOut", ease::backInOut, {0, -0.099682, 0.5, 1.099682, 1}},
      {"bounceIn", ease::bounceIn, {0, 0.027344, 0.234375, 0.527344, 1}},
      {"bounceOut", ease::bounceOut, {0, 0.472656, 0.765625, 0.972656, 1}},
      {"bounceInOut", ease::bounceInOut, {0, 0.117188, 0.5, 0.882812, 1}},
  };
  const double t[] = {0, 0.25, 0.5, 0.75, 1};
  for (const Curve& c : curves) {
    for (int i = 0; i < 5; ++i) {
      // The table is rounded to six decimals, hence the tolerance: bounceOut at 0.25 is 0.47265625
      // and is listed as 0.472656.
      EXPECT_NEAR(c.fn(t[i]), c.at[static_cast<std::size_t>(i)], 1e-6) << c.name << " at " << t[i];
    }
  }
}

TEST(Easing, BackOutOvershootsAboutTenPercentAndSettles) {
  double peak = 0;
  // The top lies near progress 0.58, between the table's samples, where the highest value is only
  // 1.087697. That is why the maximum is searched for in 1001 steps.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, ease::backOut(i / 1000.0));
  EXPECT_NEAR(peak, 1.1, 0.001);
  EXPECT_DOUBLE_EQ(ease::kBackOvershoot, 1.70158);
}

TEST(Easing, BounceOutIsContinuousAndNeverOvershoots) {
  double prev = 0;
  for (int i = 0; i <= 1000; ++i) {
    const double v = ease::bounceOut(i / 1000.0);
    EXPECT_LE(v, 1.0 + 1e-12);
    EXPECT_GE(v, 0.0);
    // A step is 0.001 wide, so this bound allows a slope of up to 30. The curve's own steepness
    // passes, while a mismatch between two arcs does not.
    EXPECT_LT(std::abs(v - prev), 0.03) << "a jump at " << i / 1000.0;
    prev = v;
  }
}

}  // namespace
