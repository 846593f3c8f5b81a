/*
 * Checks how a stage turns pointer positions into events on its nodes, how enter-frame listeners
 * are registered and dropped, and how display tweens reach their end values. Pointer tests feed
 * positions to the stage of a small scene and compare the log, written as "type@name", with the
 * exact expected order; taking the log also empties it, so each step is judged alone. Frame and
 * tween tests move a loop on a manual clock, so no real time has to pass.
 */
#include <gtest/gtest.h>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Tweener.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayTweens.h"
#include "platform/display/EnterFrameTicker.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "tests/platform/display/EventLog.h"

using namespace platform;
using Log = std::vector<std::string>;

namespace {

const std::vector<std::string> kAll = {PointerEvent::kDown,    PointerEvent::kUp,  PointerEvent::kClick,
                                       PointerEvent::kOver,    PointerEvent::kOut, PointerEvent::kRollOver,
                                       PointerEvent::kRollOut, PointerEvent::kMove};

// The filled rectangle is what the pointer can hit, and the name is what the log prints, so a node
// needs both to be of use here.
std::shared_ptr<Sprite> box(const std::string& name, Rect r) {
  auto s = std::make_shared<Sprite>();
  s->setName(name);
  s->graphics().fillRect(r, 0x808080);
  return s;
}

// stage
//   head at (0,0) 100x100
//     left at (0,0) 50x50, right at (50,0) 50x50
//   other at (200,0) 100x100
struct Scene {
  // Shared pointers let a test take a node out of the tree and still inspect it.
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<Sprite> head = box("head", {0, 0, 100, 100});
  std::shared_ptr<Sprite> left = box("left", {0, 0, 50, 50});
  std::shared_ptr<Sprite> right = box("right", {0, 0, 50, 50});
  std::shared_ptr<Sprite> other = box("other", {0, 0, 100, 100});
  testsupport::EventLog log;

  // Each box is drawn from its own origin and moved by its position, so stage point (60,10) is
  // (10,10) inside right. The children cover the whole upper half of head, so a pointer there hits
  // a child and head hears of it by bubbling.
  Scene() {
    stage->setName("stage");
    stage->addChild(head);
    head->addChild(left);
    head->addChild(right);
    right->setX(50);
    stage->addChild(other);
    other->setX(200);
  }
  void watchAll(std::vector<std::string> types = {}) {
    if (types.empty()) types = kAll;
    // Nodes are watched from the stage down, yet bubbling entries are expected from the target up,
    // so the log order is that of dispatch and not of registration.
    for (auto& n : std::vector<std::shared_ptr<DisplayObject>>{stage, head, left, right, other}) log.watch(n, types);
  }
};

}  // namespace

// Bubbling out and over come before the roll events of the same step, and everything about leaving
// comes before anything about entering. Roll-outs run from the inner node outwards, roll-overs
// from the outer node inwards, and the stage itself gets none.
TEST(PointerEvents, OverOutBubbleAndRollEventsOnlyForNodesEnteredOrLeft) {
  Scene s;
  s.watchAll({PointerEvent::kOver, PointerEvent::kOut, PointerEvent::kRollOver, PointerEvent::kRollOut});
  s.stage->pointerMove({10, 10});
  EXPECT_EQ(s.log.take(),
            (Log{"pointerOver@left", "pointerOver@head", "pointerOver@stage", "rollOver@head", "rollOver@left"}));
  // Between two children of one node: the node sees bubbling out/over but no roll events.
  s.stage->pointerMove({60, 10});
  EXPECT_EQ(s.log.take(), (Log{"pointerOut@left", "pointerOut@head", "pointerOut@stage", "rollOut@left",
                               "pointerOver@right", "pointerOver@head", "pointerOver@stage", "rollOver@right"}));
  s.stage->pointerMove({61, 11});  // same node: nothing
  EXPECT_TRUE(s.log.take().empty());
  s.stage->pointerMove({250, 10});
  EXPECT_EQ(s.log.take(), (Log{"pointerOut@right", "pointerOut@head", "pointerOut@stage", "rollOut@right",
                               "rollOut@head", "pointerOver@other", "pointerOver@stage", "rollOver@other"}));
  s.stage->pointerMove({1000, 1000});  // empty stage
  EXPECT_EQ(s.log.take(), (Log{"pointerOut@other", "pointerOut@stage", "rollOut@other"}));
}

// A click depends on the node and not on the distance: (10,10) and (20,20) both lie in left. The
// release is reported before the click.
TEST(PointerEvents, ClickNeedsPressAndReleaseOnTheSameNode) {
  Scene s;
  s.watchAll({PointerEvent::kDown, PointerEvent::kUp, PointerEvent::kClick});
  s.stage->pointerDown({10, 10});
  s.stage->pointerUp({20, 20});
  EXPECT_EQ(s.log.take(), (Log{"pointerDown@left", "pointerDown@head", "pointerDown@stage", "pointerUp@left",
                               "pointerUp@head", "pointerUp@stage", "click@left", "click@head", "click@stage"}));
  s.stage->pointerDown({10, 10});
  s.stage->pointerUp({60, 10});  // released on a sibling: no click
  EXPECT_EQ(s.log.take(), (Log{"pointerDown@left", "pointerDown@head", "pointerDown@stage", "pointerUp@right",
                               "pointerUp@head", "pointerUp@stage"}));
}

// Each release gives one entry, on the stage alone; left was pressed but hears nothing of a
// release elsewhere.
TEST(PointerEvents, TheStageHearsEveryReleaseWhateverWasPressed) {
  Scene s;
  s.watchAll({PointerEvent::kUp});
  s.stage->pointerDown({10, 10});
  s.stage->pointerUp({1500, 900});  // nothing there: the stage is the target
  s.stage->pointerDown({10, 10});
  s.stage->pointerUp({-50, -50});  // outside the stage (the window captured the pointer)
  EXPECT_EQ(s.log.take(), (Log{"pointerUp@stage", "pointerUp@stage"}));
}

TEST(PointerEvents, EventsCarryStageAndLocalPositionsAndTheTarget) {
  Scene s;
  std::string target;
  Point local, stagePoint;
  // The listener sits on head while the press hits right, so the event arrives by bubbling and its
  // target differs from the listening node. The local point is measured from the target: 70 - 50 =
  // 20 across, 30 down. The cast relies on this event type being sent as a PointerEvent.
  s.head->addEventListener(PointerEvent::kDown, [&](Event& e) {
    auto& pe = static_cast<PointerEvent&>(e);
    target = pe.targetAs<DisplayObject>()->name();
    local = pe.localToTarget();
    stagePoint = pe.stagePoint();
  });
  s.stage->pointerDown({70, 30});
  EXPECT_EQ(target, "right");
  EXPECT_EQ(local, (Point{20, 30}));
  EXPECT_EQ(stagePoint, (Point{70, 30}));
}

TEST(PointerEvents, ARemovedNodeUnderThePointerStillGetsItsOut) {
  Scene s;
  s.watchAll({PointerEvent::kOut, PointerEvent::kRollOut, PointerEvent::kClick});
  s.stage->pointerMove({10, 10});
  // Removing head in the middle of the press cuts left off from the stage as well. The outs then
  // bubble only as far as head, so no stage entry is expected.
  s.left->addEventListener(PointerEvent::kDown, [&](Event&) { s.head->removeFromParent(); });
  s.stage->pointerDown({10, 10});
  s.stage->pointerUp({10, 10});
  // The release finds the stage; left heard its out while detached, and no click (press and release differ).
  EXPECT_EQ(s.log.take(), (Log{"pointerOut@left", "pointerOut@head", "rollOut@left", "rollOut@head"}));
}

TEST(PointerEvents, HandCursorFollowsTheNearestAskingAncestor) {
  Scene s;
  // Only head asks for the hand, yet the pointer is over left, so the wish is looked up along the
  // ancestors. Neither other nor the stage asks.
  s.head->setHandCursor(true);
  s.stage->pointerMove({10, 10});
  EXPECT_TRUE(s.stage->wantsHandCursor());
  s.stage->pointerMove({250, 10});
  EXPECT_FALSE(s.stage->wantsHandCursor());
}

TEST(EnterFrame, ReachesEveryListenerOnStageOrNotAndStopsWhenNoneListens) {
  ManualClock clock;
  Loop loop(clock);
  auto stage = std::make_shared<Stage>();
  auto shown = box("shown", {0, 0, 1, 1});
  auto hidden = box("hidden", {0, 0, 1, 1});
  auto detached = box("detached", {0, 0, 1, 1});
  stage->addChild(shown);
  stage->addChild(hidden);
  hidden->setVisible(false);
  testsupport::EventLog log;
  // Registered in an order that differs from the tree, so the expected sequence shows that
  // listeners are called in registration order.
  log.watch(detached, {DisplayEvents::kEnterFrame});
  log.watch(shown, {DisplayEvents::kEnterFrame});
  log.watch(hidden, {DisplayEvents::kEnterFrame});
  EXPECT_EQ(EnterFrameTicker::count(), 3u);

  loop.advance(100);
  Log heard = log.take();
  ASSERT_GE(heard.size(), 3u);
  // 100 ms may hold several frames. Their number is left open, but each frame must reach all three
  // nodes, so the log is cut into groups of three.
  ASSERT_EQ(heard.size() % 3, 0u);
  for (std::size_t i = 0; i < heard.size(); i += 3)
    EXPECT_EQ(Log(heard.begin() + i, heard.begin() + i + 3),
              (Log{"enterFrame@detached", "enterFrame@shown", "enterFrame@hidden"}));

  for (auto& n : {shown, hidden, detached}) n->removeAllEventListeners();
  loop.advance(100);
  EXPECT_TRUE(log.take().empty());
  EXPECT_EQ(EnterFrameTicker::count(), 0u);
  // No listener left: the loop has nothing to wake up for.
  EXPECT_FALSE(loop.nextDeadline().has_value());
}

TEST(EnterFrame, ADestroyedNodeDropsOut) {
  ManualClock clock;
  Loop loop(clock);
  int ticks = 0;
  // Kept outside the block because the node dies at its end. Comparing it with the final count
  // shows that 200 ms more brought no tick.
  int before = 0;
  {
    auto n = box("n", {0, 0, 1, 1});
    n->addEventListener(DisplayEvents::kEnterFrame, [&](Event&) { ++ticks; });
    loop.advance(100);
    before = ticks;
  }
  loop.advance(200);
  // Without this the test would also pass if the listener had never been called.
  EXPECT_GT(before, 0);
  EXPECT_EQ(ticks, before);
  EXPECT_FALSE(loop.nextDeadline().has_value());
}

// A module's node must leave no reference behind in the program-wide registry once it is gone: the
// module may be unloaded before the next frame tick.
TEST(EnterFrame, ADestroyedNodeLeavesAtOnceWithoutATick) {
  ManualClock clock;
  Loop loop(clock);
  // A second node stays registered, so the count must fall from 2 to 1 and not to 0 when the other
  // is destroyed. The loop is never advanced, so the drop cannot come from a frame tick.
  auto kept = box("kept", {0, 0, 1, 1});
  kept->addEventListener(DisplayEvents::kEnterFrame, [](Event&) {});
  {
    auto n = box("n", {0, 0, 1, 1});
    n->addEventListener(DisplayEvents::kEnterFrame, [](Event&) {});
    EXPECT_EQ(EnterFrameTicker::count(), 2u);
  }
  EXPECT_EQ(EnterFrameTicker::count(), 1u);
  kept.reset();
  EXPECT_EQ(EnterFrameTicker::count(), 0u);
  EXPECT_FALSE(loop.nextDeadline().has_value());
}

TEST(DisplayTweens, MovePositionScaleAndOpacityAndMarkTheTreeChanged) {
  ManualClock clock;
  Loop loop(clock);
  Tweener tweener(loop);
  auto stage = std::make_shared<Stage>();
  auto n = box("n", {0, 0, 10, 10});
  stage->addChild(n);
  bool done = false;
  tweener.to(n, {tweenX(n, 100), tweenY(n, 50), tweenScaleX(n, 2), tweenScaleY(n, 0), tweenAlpha(n, 0)},
             {.duration = 0.5, .ease = ease::linear, .onComplete = [&] { done = true; }});
  // Adding the child may already have marked the tree; clearing the mark here means the change
  // seen below comes from the tween.
  stage->clearChanged();
  loop.advance(250);
  EXPECT_TRUE(stage->hasChanged());
  // Half of the 500 ms has passed, so x is near 50. The last frame can lie up to 33 ms back, which
  // is about 7 units at 100 units in 500 ms, hence the tolerance of 8.
  EXPECT_NEAR(n->x(), 50, 8);  // frame ticks fall on a 30 fps grid
  // The total of 550 ms is past the end, where the values must be exact and not merely close.
  loop.advance(300);
  EXPECT_TRUE(done);
  EXPECT_EQ(n->x(), 100);
  EXPECT_EQ(n->y(), 50);
  EXPECT_EQ(n->scaleX(), 2);
  EXPECT_EQ(n->scaleY(), 0);
  EXPECT_EQ(n->alpha(), 0);
}

TEST(PointerEvents, ATreeChangeUnderAStillPointerSendsOverAndOutOnRefresh) {
  Scene s;
  s.watchAll({PointerEvent::kOver, PointerEvent::kOut});
  // There is no last position yet to test the tree against.
  s.stage->refreshHover();  // the pointer never moved: nothing
  EXPECT_TRUE(s.log.take().empty());
  s.stage->pointerMove({10, 10});
  s.log.take();
  auto window = box("window", {0, 0, 500, 500});
  s.stage->addChild(window);
  s.stage->refreshHover();
  // The new window is hit but not watched, so its over shows only through the bubbling entry on
  // the stage.
  EXPECT_EQ(s.log.take(), (Log{"pointerOut@left", "pointerOut@head", "pointerOut@stage", "pointerOver@stage"}));
  s.stage->refreshHover();  // unchanged
  EXPECT_TRUE(s.log.take().empty());
}
