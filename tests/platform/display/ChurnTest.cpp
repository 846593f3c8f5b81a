// Builds and tears down many trees with listeners, timers, delayed calls, tweens and enter-frame listeners,
// disposing some from inside their own handlers; under the sanitizers any dangling callback shows up here.
#include <gtest/gtest.h>

#include <random>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/Tweener.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayTweens.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/EnterFrameTicker.h"
#include "platform/display/LabelButton.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

// One window-like view: a scope owning everything that can call back into it.
struct View {
  Scope scope;
  std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
  std::vector<std::weak_ptr<DisplayObject>> nodes;
};

}  // namespace

TEST(Churn, ManyTreesWithTimersAndTweensLeaveNothingBehind) {
  ManualClock clock;
  Loop loop(clock);
  Tweener tweener(loop);
  auto stage = std::make_shared<Stage>();
  std::mt19937 rng(12345);
  std::vector<std::weak_ptr<DisplayObject>> everything;
  int callbacks = 0;

  for (int round = 0; round < 150; ++round) {
    auto view = std::make_unique<View>();
    View* v = view.get();
    stage->addChild(v->root);
    std::vector<std::shared_ptr<Sprite>> all{v->root};
    for (int i = 0; i < 40; ++i) {
      auto parent = all[rng() % all.size()];
      std::shared_ptr<Sprite> node =
          (i % 7 == 0) ? LabelButton::create("b" + std::to_string(i)) : std::make_shared<Sprite>();
      node->graphics().fillRect({0, 0, double(rng() % 50 + 1), double(rng() % 50 + 1)}, rng() & 0xFFFFFF, 0.5);
      node->setPosition(rng() % 1900, rng() % 1000);
      parent->addChild(node);
      if (i % 5 == 0) node->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, 0xFF00FF00)));
      all.push_back(node);
      v->nodes.push_back(node);
      everything.push_back(node);

      Sprite* raw = node.get();
      v->scope.listen(node, PointerEvent::kClick, [&callbacks, raw](Event&) {
        ++callbacks;
        raw->dispose();  // a window closing inside its own click
      });
      if (i % 3 == 0)
        tweener.to(node, {tweenX(node, 0), tweenAlpha(node, 0)}, {.duration = 0.2 + (rng() % 5) / 10.0}, &v->scope);
      if (i % 4 == 0) {
        v->scope.callLater(loop, rng() % 400, [&callbacks, raw] {
          ++callbacks;
          raw->setVisible(!raw->visible());
        });
      }
      if (i % 6 == 0) {
        auto t = Timer::create(loop, 30, 3);
        t->ownBy(v->scope);
        t->addEventListener(TimerEvent::TIMER, [&callbacks, raw](Event&) {
          ++callbacks;
          raw->setY(raw->y() + 1);
        });
        t->start();
      }
      if (i % 8 == 0)
        v->scope.listen(node, DisplayEvents::kEnterFrame, [&callbacks, raw](Event&) {
          ++callbacks;
          raw->setScaleX(raw->scaleX() * 0.99);
        });
    }
    // Some input, some time, a picture of it now and then.
    for (int k = 0; k < 5; ++k) {
      Point p{double(rng() % 1920), double(rng() % 1080)};
      stage->pointerMove(p);
      stage->pointerDown(p);
      stage->pointerUp(p);
    }
    loop.advance(rng() % 300);
    if (round % 25 == 0) drawToImage(*stage, 320, 180, {.transform = {1.0 / 6, 1.0 / 6, 0, 0}});
    // Tear down: half of the views from inside a timer callback of their own scope.
    if (round % 2 == 0) {
      v->scope.callLater(loop, 0, [v] {
        v->root->dispose();
        v->scope.dispose();
      });
      loop.advance(1);
    } else {
      v->root->dispose();
      v->scope.dispose();
    }
    EXPECT_EQ(v->scope.liveCount(), 0u);
    view.reset();
    loop.advance(50);
  }
  loop.advance(2000);
  EXPECT_GT(callbacks, 0);
  EXPECT_EQ(stage->numChildren(), 0);
  EXPECT_EQ(tweener.activeCount(), 0u);
  EXPECT_EQ(loop.pendingCount(), 0u);
  EXPECT_EQ(EnterFrameTicker::count(), 0u);
  EXPECT_FALSE(loop.nextDeadline().has_value());
  for (const auto& w : everything) EXPECT_TRUE(w.expired());
}
