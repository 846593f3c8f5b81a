/*
 * Builds small display trees, changes them and checks what the rest of the tree then reports:
 * child order, parents, bounds, coordinates, stage events and change flags. Two helpers carry most
 * of the setup: one makes a named sprite with an optional filled rectangle, the other turns a
 * container's children into a list of names so that order can be compared in one step. Each test
 * builds its own nodes and holds them in shared pointers, so a node taken out of the tree can
 * still be asked about its state.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "tests/platform/display/EventLog.h"

using namespace platform;

namespace {

// An empty rectangle, the default, draws nothing, so such a sprite has no extent of its own and
// serves tests that look only at structure.
std::shared_ptr<Sprite> sprite(const std::string& name, Rect fill = {}) {
  auto s = std::make_shared<Sprite>();
  s->setName(name);
  if (!fill.isEmpty()) s->graphics().fillRect(fill, 0xFFFFFF);
  return s;
}

// The names come in child order, index 0 first, which is the bottom of the stack.
std::vector<std::string> names(const DisplayObjectContainer& c) {
  std::vector<std::string> out;
  for (const auto& ch : c.children()) out.push_back(ch->name());
  return out;
}

}  // namespace

TEST(DisplayTree, ChildOperationsKeepOrderAndMoveBetweenParents) {
  auto root = sprite("root"), other = sprite("other");
  auto a = sprite("a"), b = sprite("b"), c = sprite("c");
  root->addChild(a);
  root->addChild(b);
  // Inserting at 0 pushes a and b up by one, so b is found at index 2 below.
  root->addChildAt(c, 0);
  EXPECT_EQ(names(*root), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(root->getChildIndex(b.get()), 2);
  EXPECT_EQ(root->getChildByName("a"), a);
  EXPECT_EQ(root->getChildAt(5), nullptr);
  EXPECT_EQ(root->getChildAt(-1), nullptr);

  root->setChildIndex(c, 99);  // clamped to the top
  EXPECT_EQ(names(*root), (std::vector<std::string>{"a", "b", "c"}));
  root->addChild(a);  // re-adding a child brings it to the top
  EXPECT_EQ(names(*root), (std::vector<std::string>{"b", "c", "a"}));

  other->addChild(b);  // moving takes it out of its old parent
  EXPECT_EQ(names(*root), (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(b->parent(), other);

  EXPECT_EQ(root->removeChild(b), nullptr);  // not a child
  EXPECT_EQ(root->removeChildAt(7), nullptr);
  // Root holds c and a by now, so index 0 gives c. The removed child is returned with its parent
  // cleared, and a is the one left.
  EXPECT_EQ(root->removeChildAt(0), c);
  EXPECT_EQ(c->parent(), nullptr);
  EXPECT_EQ(root->numChildren(), 1);
}

TEST(DisplayTree, RefusesCyclesAndNull) {
  auto a = sprite("a"), b = sprite("b");
  // With b under a, adding a to b would close a loop. The refusals return null and must leave both
  // parent links as they were, which the last two checks confirm.
  a->addChild(b);
  EXPECT_EQ(b->addChild(a), nullptr);
  EXPECT_EQ(a->addChild(a), nullptr);
  EXPECT_EQ(a->addChild(nullptr), nullptr);
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayTree, PathsWalkNamesLevelByLevel) {
  auto root = sprite("root"), bg = sprite("gameBg"), mc = sprite("liuZiMc"), txt = sprite("liuZiTxt");
  root->addChild(bg);
  bg->addChild(mc);
  mc->addChild(txt);
  // The path starts with the names of root's children; root's own name is no part of it.
  EXPECT_EQ(root->getChildByPath("gameBg/liuZiMc/liuZiTxt"), txt);
  EXPECT_EQ(root->getChildByPath("liuZiTxt"), nullptr);  // direct children only
  EXPECT_EQ(root->getChildByPath("gameBg/nothing/liuZiTxt"), nullptr);
  // A path that runs on past the last match gives null, not the deepest node that was found.
  EXPECT_EQ(root->getChildByPath("gameBg/liuZiMc/liuZiTxt/deeper"), nullptr);
}

TEST(DisplayTree, WidthAndHeightAreParentSpaceBoundsAndSettingScales) {
  auto s = sprite("s", {0, 0, 100, 50});
  auto child = sprite("child", {-10, -10, 20, 20});
  child->setPosition(100, 50);
  s->addChild(child);
  // The child's fill, placed at (100, 50), reaches to (110, 60).
  EXPECT_EQ(s->localBounds(), (Rect{0, 0, 110, 60}));
  // Width is measured after scaling: the local bounds are 110 wide, so a scale of 2 gives 220,
  // while the height stays at 60.
  s->setScaleX(2);
  EXPECT_DOUBLE_EQ(s->width(), 220);
  EXPECT_DOUBLE_EQ(s->height(), 60);

  // The setter works out the scale from the unscaled extent, 55 / 110 = 0.5, and not from the
  // current width of 220.
  s->setWidth(55);  // back to half size
  EXPECT_DOUBLE_EQ(s->scaleX(), 0.5);
  // By the same rule 120 / 60 gives a vertical scale of 2, and the horizontal scale is left alone.
  s->setHeight(120);
  EXPECT_DOUBLE_EQ(s->scaleY(), 2);

  // Invisible children count, as they do in the old runtime's bounds.
  child->setVisible(false);
  EXPECT_DOUBLE_EQ(s->width(), 55);

  auto empty = sprite("empty");
  // With a local width of 0 there is no scale that could reach 100, so the old scale has to stay;
  // dividing would give infinity.
  empty->setWidth(100);  // no extent: no effect
  EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
  EXPECT_DOUBLE_EQ(empty->width(), 0);
}

TEST(DisplayTree, OutlinesAndBitmapsContributeTheirRectangles) {
  auto s = std::make_shared<Shape>();
  // The bounds equal the rectangle passed in, with nothing added for the thickness of the line.
  s->graphics().outlineRect({-1, -1, 60, 160}, 0xFF0000);
  EXPECT_EQ(s->localBounds(), (Rect{-1, -1, 60, 160}));
  auto b = std::make_shared<Bitmap>(std::make_shared<BitmapData>(30, 20));
  b->setScale(2);
  EXPECT_DOUBLE_EQ(b->width(), 60);
  EXPECT_DOUBLE_EQ(b->height(), 40);
  // Once the pixels are gone the bitmap has no extent, even though its scale is still 2.
  b->freePixels();
  EXPECT_DOUBLE_EQ(b->width(), 0);
}

TEST(DisplayTree, LocalAndStageCoordinatesConvertBothWays) {
  auto stage = std::make_shared<Stage>();
  auto outer = sprite("outer"), inner = sprite("inner", {0, 0, 10, 10});
  outer->setPosition(100, 200);
  outer->setScale(2);
  inner->setPosition(5, 5);
  inner->setScaleY(0.5);
  stage->addChild(outer);
  outer->addChild(inner);

  // The inner origin sits at (5, 5) in outer; doubled and moved by (100, 200) it lands on (110,
  // 210). For (10, 10) the inner scale applies first: y is 10 * 0.5 + 5 = 10, then 10 * 2 + 200 =
  // 220.
  EXPECT_EQ(inner->localToGlobal({0, 0}), (Point{110, 210}));
  EXPECT_EQ(inner->localToGlobal({10, 10}), (Point{130, 220}));
  EXPECT_EQ(inner->globalToLocal({130, 220}), (Point{10, 10}));
  // Without a target the bounds come out in stage coordinates. With outer as the target its own
  // scale and position are left out, so the 10 by 10 fill measures 10 by 5 there.
  EXPECT_EQ(inner->boundsIn(nullptr), (Rect{110, 210, 20, 10}));
  EXPECT_EQ(inner->boundsIn(outer.get()), (Rect{5, 5, 10, 5}));

  // A zero scale maps everything to one point; going back gives the origin rather than infinities.
  outer->setScaleX(0);
  EXPECT_EQ(inner->globalToLocal({300, 300}), (Point{0, 0}));
}

TEST(DisplayTree, NonFiniteValuesAreIgnoredAndAlphaClamped) {
  auto s = sprite("s");
  // A NaN or an infinity leaves the old value in place, here the defaults 0 and 1. Alpha differs:
  // a finite value out of range is moved to the nearer end of 0..1.
  s->setX(std::numeric_limits<double>::quiet_NaN());
  s->setScaleX(std::numeric_limits<double>::infinity());
  s->setAlpha(3);
  EXPECT_EQ(s->x(), 0);
  EXPECT_EQ(s->scaleX(), 1);
  EXPECT_EQ(s->alpha(), 1);
  s->setAlpha(-1);
  EXPECT_EQ(s->alpha(), 0);
}

TEST(DisplayTree, StageEventsReachEverySubtreeNodeParentsFirst) {
  auto stage = std::make_shared<Stage>();
  auto a = sprite("a"), b = sprite("b"), c = sprite("c");
  a->addChild(b);
  b->addChild(c);
  testsupport::EventLog log;
  // The subtree is complete before it meets the stage, so a single addChild has to announce three
  // nodes, and the log shows the order in which they hear of it.
  for (auto& n : {a, b, c}) log.watch(n, {DisplayEvents::kAddedToStage, DisplayEvents::kRemovedFromStage});

  stage->addChild(a);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"addedToStage@a", "addedToStage@b", "addedToStage@c"}));
  EXPECT_EQ(c->stage(), stage.get());

  auto other = sprite("other");
  // Since b had a parent on the stage, this move is also a removal. Node a stays on the stage and
  // hears nothing.
  other->addChild(b);  // leaves the stage with its child
  EXPECT_EQ(log.take(), (std::vector<std::string>{"removedFromStage@b", "removedFromStage@c"}));
  EXPECT_FALSE(c->onStage());
  a->addChild(b);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"addedToStage@b", "addedToStage@c"}));
}

TEST(DisplayTree, AHandlerThatRemovesALaterNodeStopsItsAddedEvent) {
  auto stage = std::make_shared<Stage>();
  auto a = sprite("a"), b = sprite("b");
  a->addChild(b);
  testsupport::EventLog log;
  log.watch(b, {DisplayEvents::kAddedToStage});
  // The handler runs while the added events are still being handed out, parent before child. By
  // the time it is b's turn b has left the stage, so telling it that it was added would be false.
  a->addEventListener(DisplayEvents::kAddedToStage, [&](Event&) { a->removeChild(b); });
  stage->addChild(a);
  EXPECT_TRUE(log.take().empty());
  EXPECT_FALSE(b->onStage());
}

TEST(DisplayTree, DisposeInsideOwnHandlerIsSafe) {
  auto stage = std::make_shared<Stage>();
  auto window = sprite("window", {0, 0, 100, 100});
  auto button = sprite("button", {10, 10, 20, 20});
  window->addChild(button);
  stage->addChild(window);
  int heard = 0;
  std::weak_ptr<Sprite> weak = window;
  button->addEventListener("click", [&](Event&) {
    // The locked pointer lives until the end of this statement and keeps window alive while
    // dispose() takes it off the stage. The handler runs from button, a child of the node being
    // disposed, so the dispatch has to survive losing its listeners halfway.
    weak.lock()->dispose();
    ++heard;
  });
  window->addEventListener("click", [&](Event&) { ++heard; });  // removed by the dispose
  window.reset();                                               // the stage holds it until the dispose
  Event click("click", true);
  button->dispatchEvent(click);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(stage->numChildren(), 0);
  EXPECT_TRUE(button->disposed());
  EXPECT_EQ(button->listenerCount(), 0u);
  // The test's own pointer was the last reason for button to exist. Window must be gone as well,
  // which shows that no reference between the two keeps them alive.
  button.reset();
  EXPECT_TRUE(weak.expired());
}

TEST(DisplayTree, ChangesRaiseTheFlagUpToTheRootButEqualValuesDoNot) {
  auto stage = std::make_shared<Stage>();
  auto a = sprite("a"), b = sprite("b", {0, 0, 5, 5});
  stage->addChild(a);
  a->addChild(b);
  // Building the tree raised flags, so they are lowered node by node; otherwise the next check
  // could not tell an old change from a new one.
  stage->clearChanged();
  a->clearChanged();
  b->clearChanged();

  b->setX(0);
  b->setVisible(true);
  b->setAlpha(1);
  EXPECT_FALSE(stage->hasChanged());

  b->setX(3);
  EXPECT_TRUE(stage->hasChanged());
  EXPECT_TRUE(a->hasChanged());

  // A consumer in the middle (a cached, filtered subtree) clears its own flag; a later change below it must
  // still reach the stage.
  stage->clearChanged();
  a->clearChanged();
  b->graphics().clear();
  EXPECT_TRUE(stage->hasChanged());
  // This time a and b are not cleared, so their flags may still be up from the change before.
  // Raising must not stop at a node that is already marked, or the stage would miss the second
  // change.
  stage->clearChanged();
  b->graphics().fillRect({0, 0, 1, 1}, 0);
  EXPECT_TRUE(stage->hasChanged());

  stage->clearChanged();
  // A removed node can no longer report anything, so the removal itself has to mark the parent's
  // side.
  a->removeChild(b);
  EXPECT_TRUE(stage->hasChanged());
}

TEST(DisplayTree, NodesOutlivingTheirStageAreOffStage) {
  auto kept = sprite("kept");
  auto child = sprite("child");
  kept->addChild(child);
  {
    // The stage dies at the end of this block while kept and child live on. Its destruction must
    // clear kept's parent link, and child, one level further down, must not go on pointing at a
    // stage that is gone.
    auto stage = std::make_shared<Stage>();
    stage->addChild(kept);
    EXPECT_TRUE(child->onStage());
  }
  EXPECT_FALSE(child->onStage());
  EXPECT_EQ(kept->parent(), nullptr);
  EXPECT_FALSE(child->visibleOnStage());
}
