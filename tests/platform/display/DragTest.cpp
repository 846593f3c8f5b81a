#include "platform/display/Drag.h"

#include <gtest/gtest.h>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

struct Bar {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<Sprite> track = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> thumb = std::make_shared<Sprite>();
  Bar() {
    track->setPosition(100, 100);
    thumb->graphics().fillRect({0, 0, 20, 20}, 0xFFFFFF);
    thumb->setPosition(0, 60);
    track->addChild(thumb);
    stage->addChild(track);
  }
};

TEST(Drag, FollowsThePointerWithinBounds) {
  Bar b;
  b.stage->pointerMove({105, 165});
  b.stage->pointerDown({105, 165});
  // The scroll-bar thumb: x fixed at 0, y between 50 and 150 in the track.
  Drag::start(b.thumb, Rect{0, 50, 0, 100});
  EXPECT_EQ(Drag::current(), b.thumb);
  b.stage->pointerMove({400, 185});
  EXPECT_EQ(b.thumb->x(), 0);
  EXPECT_EQ(b.thumb->y(), 80);  // keeps the 5 pixels between the pointer and its top
  b.stage->pointerMove({0, 900});
  EXPECT_EQ(b.thumb->y(), 150);
  b.stage->pointerMove({0, -50});
  EXPECT_EQ(b.thumb->y(), 50);
  b.stage->pointerUp({0, -50});  // release anywhere ends it
  EXPECT_EQ(Drag::current(), nullptr);
  b.stage->pointerMove({0, 200});
  EXPECT_EQ(b.thumb->y(), 50);
}

TEST(Drag, WithoutBoundsAndStoppedByCode) {
  Bar b;
  b.stage->pointerMove({110, 170});
  Drag::start(b.thumb);
  b.stage->pointerMove({510, 670});
  EXPECT_EQ(b.thumb->x(), 400);
  EXPECT_EQ(b.thumb->y(), 560);
  Drag::stop();
  b.stage->pointerMove({0, 0});
  EXPECT_EQ(b.thumb->x(), 400);
}

TEST(Drag, EndsWhenTheNodeLeavesTheStage) {
  Bar b;
  Drag::start(b.thumb);
  b.track->removeChild(b.thumb);
  EXPECT_EQ(Drag::current(), nullptr);  // at once, before any pointer move
  EXPECT_FALSE(b.thumb->hasEventListener(DisplayEvents::kRemovedFromStage));
  b.stage->pointerMove({300, 300});
  EXPECT_EQ(Drag::current(), nullptr);
  Drag::start(b.thumb);  // off the stage: nothing to drag
  EXPECT_EQ(Drag::current(), nullptr);
}

}  // namespace
