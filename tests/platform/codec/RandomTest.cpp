/*
 * Checks the generator's ranges, balance and repeatability with fixed seeds; the last test draws
 * on entropy instead.
 */
#include "platform/codec/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Random, SameSeedRepeatsTheSequence) {
  platform::Random a(42);
  platform::Random b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.nextBelow(1000), b.nextBelow(1000));
}

TEST(Random, ValuesStayInTheirRanges) {
  platform::Random random(7);
  std::set<std::uint32_t> seenBelow;
  std::set<int> seenRange;
  for (int i = 0; i < 2000; ++i) {
    const double d = random.nextDouble();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
    seenBelow.insert(random.nextBelow(3));
    seenRange.insert(random.nextInRange(-1, 1));
  }
  EXPECT_EQ(seenBelow, (std::set<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(seenRange, (std::set<int>{-1, 0, 1}));
  // Degenerate arguments have defined answers: a bound of 0 gives 0, and a reversed range gives
  // its first argument.
  EXPECT_EQ(random.nextBelow(0), 0u);
  EXPECT_EQ(random.nextInRange(5, 2), 5);
}

TEST(Random, BothVoicesComeUp) {
  platform::Random random(1);
  int ones = 0;
  for (int i = 0; i < 1000; ++i) ones += random.nextBool() ? 1 : 0;
  // For 1000 fair tosses the standard deviation is about 16, so 400 to 600 allows six of them
  // either way.
  EXPECT_GT(ones, 400);
  EXPECT_LT(ones, 600);
}

TEST(Random, EntropySeededGeneratorsDiffer) {
  platform::Random a = platform::Random::fromEntropy();
  platform::Random b = platform::Random::fromEntropy();
  bool differ = false;
  // One equal pair proves nothing, so up to eight are drawn, stopping at the first difference.
  for (int i = 0; i < 8 && !differ; ++i) differ = a.nextBelow(1u << 30) != b.nextBelow(1u << 30);
  EXPECT_TRUE(differ);
}

}  // namespace
