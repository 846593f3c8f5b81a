#include <gtest/gtest.h>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

std::shared_ptr<Sprite> box(const std::string& name, Rect r, double alpha = 1) {
  auto s = std::make_shared<Sprite>();
  s->setName(name);
  s->graphics().fillRect(r, 0x808080, alpha);
  return s;
}

std::string hitName(Stage& stage, Point p) {
  auto n = stage.hitTestAt(p);
  return n ? n->name() : "-";
}

// backdrop (whole screen, opacity 0)
//   panel at (100,100): fill 200x200
//     button at (10,10): 50x50
//     art (a shape) at (100,0): 50x50
//   cover over x 1000..1200 (opacity 0.5)
struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<Sprite> backdrop = box("backdrop", {0, 0, 1920, 1080}, 0);
  std::shared_ptr<Sprite> panel = box("panel", {0, 0, 200, 200});
  std::shared_ptr<Sprite> button = box("button", {0, 0, 50, 50});
  std::shared_ptr<Shape> art = std::make_shared<Shape>();
  std::shared_ptr<Sprite> cover = box("cover", {1000, 0, 200, 1080}, 0.5);

  Scene() {
    stage->addChild(backdrop);
    stage->addChild(panel);
    panel->setPosition(100, 100);
    panel->addChild(button);
    button->setPosition(10, 10);
    art->setName("art");
    art->graphics().fillRect({0, 0, 50, 50}, 0x00FF00);
    art->setX(100);
    panel->addChild(art);
    stage->addChild(cover);
  }
};

}  // namespace

TEST(HitTest, TopMostInteractiveNodeWinsAndDrawingOnlyNodesGiveTheirContainer) {
  Scene s;
  struct Case {
    Point p;
    const char* expected;
  } cases[] = {
      {{120, 120}, "button"},    // child above its parent's fill
      {{200, 120}, "panel"},     // a shape passes the hit to its container
      {{250, 250}, "panel"},     // the panel's own fill
      {{500, 500}, "backdrop"},  // an opacity-0 fill still takes the pointer
      {{1100, 50}, "cover"},     // a half-transparent cover blocks what lies below
  };
  for (const auto& c : cases) EXPECT_EQ(hitName(*s.stage, c.p), c.expected) << c.p.x << "," << c.p.y;
}

TEST(HitTest, InvisibleNodesAreNotHitButOpacityZeroNodesAre) {
  Scene s;
  s.button->setVisible(false);
  EXPECT_EQ(hitName(*s.stage, {120, 120}), "panel");
  s.button->setVisible(true);
  s.button->setAlpha(0);
  EXPECT_EQ(hitName(*s.stage, {120, 120}), "button");
  s.panel->setVisible(false);  // hides its whole subtree
  EXPECT_EQ(hitName(*s.stage, {120, 120}), "backdrop");
}

TEST(HitTest, PointerFlags) {
  Scene s;
  // A node that takes no input is transparent: what is below gets the pointer, its children still may.
  s.panel->setMouseEnabled(false);
  EXPECT_EQ(hitName(*s.stage, {120, 120}), "button");
  EXPECT_EQ(hitName(*s.stage, {250, 250}), "backdrop");
  EXPECT_EQ(hitName(*s.stage, {200, 120}), "backdrop");  // its shape belongs to it, so it passes too

  // Children off: the whole subtree is hit as the container.
  s.panel->setMouseEnabled(true);
  s.panel->setMouseChildren(false);
  EXPECT_EQ(hitName(*s.stage, {120, 120}), "panel");

  // Both off (the tip layer, the mask window): nothing of it is hit.
  s.panel->setMouseEnabled(false);
  EXPECT_EQ(hitName(*s.stage, {120, 120}), "backdrop");

  // The full-screen opacity-0 window that takes no input neither shows nor blocks.
  s.backdrop->setMouseEnabled(false);
  EXPECT_EQ(hitName(*s.stage, {500, 500}), "-");
}

TEST(HitTest, MaskedOutPartsAreNotHit) {
  Scene s;
  auto mask = std::make_shared<Shape>();
  mask->graphics().fillRect({0, 0, 100, 100}, 0xFFFFFF);
  mask->setPosition(100, 100);  // covers the panel's top-left quarter, in the panel's parent space
  s.stage->addChild(mask);
  s.panel->setMask(mask);
  EXPECT_EQ(hitName(*s.stage, {120, 120}), "button");
  EXPECT_EQ(hitName(*s.stage, {250, 250}), "backdrop");  // outside the mask
  // The mask itself is not hit, and moving it moves the clip.
  mask->setPosition(200, 200);
  EXPECT_EQ(hitName(*s.stage, {250, 250}), "panel");
  EXPECT_EQ(hitName(*s.stage, {120, 120}), "backdrop");
  s.panel->setMask(nullptr);
  EXPECT_EQ(hitName(*s.stage, {120, 120}), "button");
  EXPECT_FALSE(mask->isMask());
}

TEST(HitTest, ScaledAndZeroScaledNodes) {
  Scene s;
  s.panel->setScale(2);  // panel covers 100..500
  EXPECT_EQ(hitName(*s.stage, {450, 450}), "panel");
  EXPECT_EQ(hitName(*s.stage, {150, 150}), "button");  // button at 120..220
  s.panel->setScaleX(0);
  EXPECT_EQ(hitName(*s.stage, {100, 150}), "backdrop");
}

TEST(HitTest, OutlinesTakeThePointerOnTheirLineOnly) {
  auto stage = std::make_shared<Stage>();
  auto frame = std::make_shared<Sprite>();
  frame->setName("frame");
  frame->graphics().outlineRect({10, 10, 100, 100}, 0xFF0000);
  stage->addChild(frame);
  EXPECT_EQ(hitName(*stage, {10, 50}), "frame");
  EXPECT_EQ(hitName(*stage, {109, 109}), "frame");
  EXPECT_EQ(hitName(*stage, {50, 50}), "-");
}

TEST(HitTest, GeometricTestIgnoresPointerFlags) {
  Scene s;
  s.panel->setMouseEnabled(false);
  s.panel->setMouseChildren(false);
  EXPECT_TRUE(s.button->hitTestPoint({120, 120}));
  EXPECT_FALSE(s.button->hitTestPoint({170, 120}));
  EXPECT_TRUE(s.panel->hitTestPoint({200, 120}));
  s.button->setVisible(false);
  EXPECT_FALSE(s.button->hitTestPoint({120, 120}));
}
