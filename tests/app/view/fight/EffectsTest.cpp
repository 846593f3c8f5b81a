#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/model/single/FightData.h"
#include "app/view/fight/FightMovieManager.h"
#include "app/view/fight/FireworkColours.h"
#include "app/view/fight/McMovieManager.h"
#include "platform/assets/Timeline.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/FilterRendering.h"
#include "tests/app/view/fight/PanelFixture.h"

namespace app {
namespace {

TEST(FireworkColours, EverySparkGetsAColourInItsRangesEachTimeFrameOneShows) {
  testsupport::FakeArt art;
  if (!art.loaded) {
    GTEST_SKIP() << "the art is not built";
  }
  platform::Scope scope;
  FireworkColours::install(art.space, scope);
  auto firework = art.space.makeAs<platform::Timeline>(FireworkColours::SYMBOL);
  ASSERT_NE(firework, nullptr);
  std::set<float> reds;
  int sparks = 0;
  for (int i = 1; i <= FireworkColours::MAX_SPARKS; ++i) {
    const auto spark = firework->getChildByName("yh" + std::to_string(i));
    if (!spark) {
      continue;
    }
    ++sparks;
    const auto c = platform::colorTransform(*spark);
    for (const float m : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier}) {
      EXPECT_GE(m, 0);
      EXPECT_LE(m, 100);
    }
    for (const float o : {c.redOffset, c.greenOffset, c.blueOffset}) {
      EXPECT_GE(o, 0);
      EXPECT_LE(o, 255);
    }
    EXPECT_EQ(c.alphaMultiplier, 100);
    EXPECT_EQ(c.alphaOffset, 100);
    reds.insert(c.redOffset);
  }
  EXPECT_EQ(sparks, 17);
  EXPECT_GT(reds.size(), 1u) << "drawn for each spark";
  // Coming back to frame 1 draws new colours.
  const auto first = platform::colorTransform(*firework->getChildByName("yh1"));
  firework->gotoAndStop(2);
  firework->gotoAndStop(1);
  EXPECT_NE(platform::colorTransform(*firework->getChildByName("yh1")), first);
  // The hook goes with its owner.
  scope.dispose();
  auto plain = art.space.makeAs<platform::Timeline>(FireworkColours::SYMBOL);
  EXPECT_TRUE(platform::colorTransform(*plain->getChildByName("yh1")).isIdentity());
}

}  // namespace
}  // namespace app
