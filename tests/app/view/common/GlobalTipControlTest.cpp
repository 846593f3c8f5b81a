/*
 * Checks where the shared tip stands, how large its background is and when it hides. The target
 * sits in a shifted holder and the tip in a separate layer, so a right position requires
 * converting the target's place to stage coordinates. The horizontal place follows the pointer and
 * the vertical one the target.
 */
#include "app/view/common/GlobalTipControl.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "tests/app/view/WindowFixture.h"

namespace app {
namespace {

class GlobalTipControlTest : public ::testing::Test {
 protected:
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::Sprite> holder = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::Sprite> target = testsupport::panel("head", 100, 80, 0x336699);
  std::shared_ptr<GlobalTipControl> tip;

  void SetUp() override {
    stage->addChild(holder);
    holder->setPosition(300, 200);
    holder->addChild(target);
    // Added after the holder, so the tip layer is drawn over the target.
    stage->addChild(layer);
    tip = std::make_shared<GlobalTipControl>(layer);
  }
  void TearDown() override {
    tip->dispose();
    testsupport::dropSingletons();
  }
};

TEST_F(GlobalTipControlTest, TheTipStandsAboveItsTargetAtThePointerWithAFramedBackground) {
  target->setPosition(50, 100);  // on the screen at (350, 300)
  stage->pointerMove({400, 320});
  // The markup is parsed away from the plain text, and its colour leaves the field's default white
  // unchanged.
  tip->show("<font color='#ffff00'>甲</font>", 0.8, target);
  EXPECT_TRUE(layer->visible());
  EXPECT_FALSE(layer->mouseEnabled());
  EXPECT_EQ(tip->tipText()->plainText(), "甲");
  EXPECT_EQ(tip->tipText()->textColor(), 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(tip->tipText()->x(), 6);
  EXPECT_DOUBLE_EQ(tip->tipText()->y(), 3);
  // The background leaves 6 on the left and right and 3 above and below, hence 12 and 6 more than
  // the text.
  EXPECT_DOUBLE_EQ(layer->width(), tip->tipText()->width() + 12);
  EXPECT_DOUBLE_EQ(layer->height(), tip->tipText()->height() + 6);
  EXPECT_DOUBLE_EQ(tip->bgAlpha(), 0.8);
  EXPECT_DOUBLE_EQ(layer->x(), 400);
  // The tip's bottom edge meets the target's top at 300, while its left edge is at the pointer's x
  // of 400.
  EXPECT_DOUBLE_EQ(layer->y(), 300 - layer->height());
}

TEST_F(GlobalTipControlTest, AWideTipOpensLeftOfThePointerAndOneAtTheTopEdgeBelowItsTarget) {
  target->setPosition(50, -200);  // on the screen at y 0
  stage->pointerMove({1000, 10});
  tip->show("<p>" + std::string(200, 'W') + "</p>", 0.5, target);
  const double w = layer->width();
  // Guards the premise: only a tip that would pass the right edge at 1920 has to open to the left,
  // ending at the pointer.
  ASSERT_GT(1000 + w, 1920);
  EXPECT_DOUBLE_EQ(layer->x(), 1000 - w);
  // Above a target at y 0 the tip would leave the screen, so it starts at the target's bottom
  // edge, 0 plus its height.
  EXPECT_DOUBLE_EQ(layer->y(), 0 + target->height());
}

TEST_F(GlobalTipControlTest, AnEmptyTextHidesTheTipWhateverTheOtherArguments) {
  tip->show("甲", 0.8, target);
  // The background alpha is still applied while hiding, and a null target is accepted, both here
  // and with a text to show.
  tip->show("", 0.3, nullptr);
  EXPECT_FALSE(layer->visible());
  EXPECT_DOUBLE_EQ(tip->bgAlpha(), 0.3);
  tip->show("乙", 0.5, nullptr);
  EXPECT_TRUE(layer->visible());
}

}  // namespace
}  // namespace app
