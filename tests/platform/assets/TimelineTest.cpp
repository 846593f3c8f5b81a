/*
 * Checks Timeline: gotos and labels, the children and placements of a frame, playing by ticks,
 * stops, and resting while off the screen. The fixture builds one package of small timelines for a
 * space, and make() puts a timeline on the stage, where m.ticks() can move it. Tests that call the
 * space directly want a timeline off the stage or inside a holder. Where the cost of playing
 * matters, EnterFrameTicker::count() is read as well as the frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/assets/Package.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/assets/Timeline.h"
#include "platform/display/EnterFrameTicker.h"
#include "tests/platform/assets/LoopFixture.h"
#include "tests/platform/assets/PackageFixture.h"

using namespace platform;
using testsupport::PackageFixture;
using Json = nlohmann::ordered_json;

namespace {

struct Timelines : ::testing::Test {
  // Declared before the space, so it is built first and destroyed last: the loop is there for as
  // long as the space is.
  testsupport::ManualLoop m;
  SymbolSpace space{SymbolSpace::Missing::None};

  void SetUp() override {
    PackageFixture f("timelines");
    const auto dot = f.image("dot", 2, 2, 0xFFFFFFFF);
    // Five frames: "bg" persists with keys; "blink" only on frames 2-3; "late" from frame 4.
    f.symbol(
        "clip",
        {{"kind", "timeline"},
         {"frameCount", 5},
         {"labels", {{"start", 1}, {"mid", 3}, {"end", 5}}},
         {"children",
          Json::array({
              {{"name", "bg"},
               {"image", dot},
               {"x", 1},
               {"keys", Json::array({{{"frame", 3}, {"x", 30}, {"alpha", 0.5}}, {{"frame", 5}, {"visible", false}}})}},
              {{"name", "blink"}, {"image", dot}, {"from", 2}, {"to", 3}},
              {{"name", "late"}, {"symbol", "inner"}, {"from", 4}},
          })}});
    // Two frames and no stops, so it plays by itself wherever it is nested.
    f.symbol("inner",
             {{"kind", "timeline"}, {"frameCount", 2}, {"children", Json::array({{{"name", "i"}, {"image", dot}}})}});
    // The countdown: frame 1 a stop, frames 2-4 a blink that comes back to 1 and rests there.
    f.symbol("countdown", {{"kind", "timeline"}, {"frameCount", 4}, {"stops", {1}}});
    // The ready mark: frame 1 blank ("notReady", a stop), the mark on 2 onwards, stop on the last.
    f.symbol("ready", {{"kind", "timeline"}, {"frameCount", 4}, {"labels", {{"notReady", 1}}}, {"stops", {1, 4}}});
    f.symbol("still", {{"kind", "timeline"}, {"frameCount", 1}});
    // The deck: frame k holds 4 - k cards, the last child the top one.
    Json cards = Json::array();
    // With no "from" the cards begin on frame 1, and "to" is 4 - i: c1 lasts to frame 3, c2 to
    // frame 2 and c3 to frame 1. Frames 1 to 4 therefore hold 3, 2, 1 and 0 cards.
    for (int i = 1; i <= 3; ++i)
      cards.push_back({{"name", "c" + std::to_string(i)}, {"image", dot}, {"y", -i}, {"to", 4 - i}});
    // With a stop on each frame the deck moves only when code tells it to.
    f.symbol("deck", {{"kind", "timeline"}, {"frameCount", 4}, {"stops", {1, 2, 3, 4}}, {"children", cards}});
    f.symbol(
        "holder",
        {{"kind", "container"},
         {"children", Json::array({{{"name", "c"}, {"symbol", "clip"}}, {{"name", "d"}, {"symbol", "countdown"}}})}});
    space.add(f.read());
  }

  // Uses EXPECT because the ASSERT macros of GoogleTest need a function that returns void. A
  // failed make is therefore recorded and handed on as null, without being put on the stage.
  std::shared_ptr<Timeline> make(const char* name) {
    auto t = space.makeAs<Timeline>(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? m.show(t) : t;
  }
  // Lists the names in child order, bottom to top, so comparing them checks the stacking as well
  // as the presence of the children.
  static std::vector<std::string> names(const Timeline& t) {
    std::vector<std::string> out;
    for (const auto& c : t.children()) out.push_back(c->name());
    return out;
  }
};

}  // namespace

TEST_F(Timelines, GoesToFramesAndLabelsAndIgnoresOnesThatDoNotExist) {
  auto t = make("clip");
  EXPECT_EQ(t->totalFrames(), 5);
  EXPECT_EQ(t->currentFrame(), 1);
  EXPECT_EQ(t->currentLabel(), "start");

  EXPECT_TRUE(t->gotoAndStop("mid"));
  EXPECT_EQ(t->currentFrame(), 3);
  EXPECT_FALSE(t->isPlaying());
  EXPECT_TRUE(t->gotoAndStop(4));
  EXPECT_EQ(t->currentLabel(), "mid") << "the nearest label before a frame without one";

  // 0 and 6 lie just outside the valid range of 1 to 5.
  for (int bad : {0, -1, 6, 100}) EXPECT_FALSE(t->gotoAndStop(bad));
  EXPECT_FALSE(t->gotoAndStop("nosuch"));
  EXPECT_FALSE(t->gotoAndPlay("nosuch"));
  // A refused goto changes nothing: the frame stays at 4, and the failed gotoAndPlay has not
  // started it playing either.
  EXPECT_EQ(t->currentFrame(), 4);
  EXPECT_FALSE(t->isPlaying());

  t->nextFrame();
  EXPECT_EQ(t->currentFrame(), 5);
  t->nextFrame();
  EXPECT_EQ(t->currentFrame(), 5) << "no frame after the last";
  t->prevFrame();
  EXPECT_EQ(t->currentFrame(), 4);
  t->gotoAndStop(1);
  t->prevFrame();
  EXPECT_EQ(t->currentFrame(), 1);
  EXPECT_EQ(t->frame(), 1) << "the tree dump reads the frame too";
}

TEST_F(Timelines, EachFrameHoldsItsChildrenReachableRightAfterAGoto) {
  auto t = make("clip");
  t->stop();
  // The last step goes back from 5 to 2, so children have to be right when moving backwards too:
  // "late" goes and "blink" returns.
  const std::vector<std::pair<int, std::vector<std::string>>> frames = {{1, {"bg"}},          {2, {"bg", "blink"}},
                                                                        {3, {"bg", "blink"}}, {4, {"bg", "late"}},
                                                                        {5, {"bg", "late"}},  {2, {"bg", "blink"}}};
  for (const auto& [frame, expected] : frames) {
    t->gotoAndStop(frame);
    EXPECT_EQ(names(*t), expected) << "frame " << frame;
  }
  // What code adds stays above the timeline's own children.
  t->gotoAndStop(1);
  // This sprite has no entry in the manifest. "blink" and "late" arrive after it and still have to
  // be placed below it.
  auto mine = std::make_shared<Sprite>();
  mine->setName("mine");
  t->addChild(mine);
  t->gotoAndStop(2);
  EXPECT_EQ(names(*t), (std::vector<std::string>{"bg", "blink", "mine"}));
  t->gotoAndStop(4);
  EXPECT_EQ(names(*t), (std::vector<std::string>{"bg", "late", "mine"}));
  auto late = t->getChildAs<Timeline>("late");
  ASSERT_NE(late, nullptr) << "a symbol child is made as its own kind";
  // The outer timeline was stopped by gotoAndStop, and that stop does not reach the child.
  EXPECT_TRUE(late->isPlaying()) << "a nested timeline plays on its own";
  EXPECT_NE(late->getChildByName("i"), nullptr);
}

TEST_F(Timelines, AnEntryIsOneObjectWhileInItsFramesAndANewOneAfterComingBack) {
  auto t = make("clip");
  t->gotoAndStop(2);
  auto blink = t->getChildByName("blink");
  auto bg = t->getChildByName("bg");
  blink->setAlpha(0.25);
  // The keys of "bg" set x, alpha and visible but not scaleX, so passing the key on frame 3 in
  // either direction has to leave this 3 alone.
  bg->setScaleX(3);
  t->gotoAndStop(3);
  EXPECT_EQ(t->getChildByName("blink"), blink);
  EXPECT_EQ(blink->alpha(), 0.25) << "what code did is kept while the child stays";
  t->gotoAndStop(4);
  EXPECT_EQ(t->getChildByName("blink"), nullptr);
  EXPECT_TRUE(blink->disposed()) << "leaving its frames destroys it";
  t->gotoAndStop(2);
  auto again = t->getChildByName("blink");
  ASSERT_NE(again, nullptr);
  // The test still holds the old object, so its address cannot have been reused and different
  // pointers do mean different objects.
  EXPECT_NE(again, blink);
  EXPECT_EQ(again->alpha(), 1);
  EXPECT_EQ(t->getChildByName("bg"), bg) << "a child on every frame persists";
  EXPECT_EQ(bg->scaleX(), 3);

  // A child that code took away is code's: the timeline neither brings it back nor ends it.
  t->removeChild(bg);
  // Frame 5 has a key for "bg" and frame 1 its first placement, so both gotos would touch the
  // child if the timeline still considered it its own.
  t->gotoAndStop(5);
  t->gotoAndStop(1);
  EXPECT_EQ(t->getChildByName("bg"), nullptr);
  EXPECT_FALSE(bg->disposed());
}

TEST_F(Timelines, PlacementsChangeAtKeysAndAGotoBringsTheOneInForce) {
  auto t = make("clip");
  t->stop();
  auto bg = t->getChildByName("bg");
  EXPECT_EQ(bg->x(), 1);
  t->gotoAndStop(2);
  EXPECT_EQ(bg->x(), 1);
  t->gotoAndStop(3);
  EXPECT_EQ(bg->x(), 30);
  EXPECT_EQ(bg->alpha(), 0.5);
  t->gotoAndStop(5);
  EXPECT_FALSE(bg->visible());
  EXPECT_EQ(bg->x(), 30) << "a key sets only what it names";
  // Going back undoes both keys. The entry itself names only x, so alpha and visible return to
  // their defaults, 1 and true.
  t->gotoAndStop(1);
  EXPECT_EQ(bg->x(), 1);
  EXPECT_EQ(bg->alpha(), 1);
  EXPECT_TRUE(bg->visible());
  // Jumping straight to a frame gives the placement in force there.
  t->gotoAndStop(4);
  EXPECT_EQ(bg->x(), 30);
  EXPECT_TRUE(bg->visible());
}

TEST_F(Timelines, PlaysOneFramePerTickAndLoopsToFrameOne) {
  auto t = make("clip");
  EXPECT_TRUE(t->isPlaying()) << "made playing";
  std::vector<int> seen;
  // Four ticks reach the last frame; the fifth wraps to 1, and two more show that play goes on
  // after the loop.
  for (int i = 0; i < 7; ++i) {
    m.ticks(1);
    seen.push_back(t->currentFrame());
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 1, 2, 3}));
  t->stop();
  m.ticks(3);
  EXPECT_EQ(t->currentFrame(), 3);
  t->play();
  m.ticks(1);
  EXPECT_EQ(t->currentFrame(), 4);
  t->gotoAndPlay("start");
  EXPECT_EQ(t->currentFrame(), 1);
  m.ticks(2);
  EXPECT_EQ(t->currentFrame(), 3);
}

TEST_F(Timelines, TheCountdownBlinksOnceAndComesToRestOnFrameOne) {
  auto t = make("countdown");
  EXPECT_FALSE(t->isPlaying()) << "frame 1 is a stop";
  m.ticks(3);
  EXPECT_EQ(t->currentFrame(), 1);
  // The goto shows frame 2 at once, so the first tick already gives 3. After 4 it wraps to 1,
  // where the stop holds it for the remaining ticks.
  t->gotoAndPlay(2);
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    m.ticks(1);
    seen.push_back(t->currentFrame());
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 1, 1, 1}));
  EXPECT_FALSE(t->isPlaying());
  t->play();
  m.ticks(1);
  EXPECT_EQ(t->currentFrame(), 2) << "play() from a stop moves on";
}

TEST_F(Timelines, TheReadyMarkStopsOnItsLastFrameAndNeverShowsTheBlankOneAgain) {
  auto t = make("ready");
  t->gotoAndStop("notReady");
  t->gotoAndPlay(2);
  // Two ticks lead from 2 to 4. The other eight would wrap to the blank frame 1 if the stop on 4
  // did not hold.
  m.ticks(10);
  EXPECT_EQ(t->currentFrame(), 4);
  EXPECT_FALSE(t->isPlaying());
  // It already stands on frame 4, so the stop has to take effect even when the goto does not
  // change the frame.
  t->gotoAndPlay(4);
  EXPECT_FALSE(t->isPlaying()) << "going to a stop while playing stops there";
}

TEST_F(Timelines, TheDeckLosesItsTopCardAtEachNextFrame) {
  auto t = make("deck");
  EXPECT_EQ(names(*t), (std::vector<std::string>{"c1", "c2", "c3"}));
  EXPECT_EQ(t->getChildAt(t->numChildren() - 1)->name(), "c3") << "the last child is the top card";
  t->nextFrame();
  EXPECT_EQ(names(*t), (std::vector<std::string>{"c1", "c2"}));
  t->nextFrame();
  t->nextFrame();
  // The third step reaches frame 4, which is past the "to" of the last card, c1.
  EXPECT_EQ(t->numChildren(), 0);
  EXPECT_EQ(t->currentFrame(), t->totalFrames());
  t->nextFrame();
  EXPECT_EQ(t->currentFrame(), 4) << "no card left: stays quietly";
}

TEST_F(Timelines, StoppedAndSingleFrameTimelinesCostNoFrameWork) {
  auto still = make("still");
  EXPECT_FALSE(still->isPlaying());
  // With a single frame there is nowhere to go, so play() does not even set the playing state.
  still->play();
  EXPECT_FALSE(still->isPlaying());
  auto countdown = make("countdown");
  m.ticks(1);
  EXPECT_EQ(EnterFrameTicker::count(), 0u);
  auto clip = make("clip");
  m.ticks(1);
  // Only the clip is counted. It is on frame 2 here, and its nested timeline "late" does not exist
  // before frame 4.
  EXPECT_EQ(EnterFrameTicker::count(), 1u);
  clip->stop();
  m.ticks(1);
  EXPECT_EQ(EnterFrameTicker::count(), 0u);
}

TEST_F(Timelines, OneNotOnScreenCostsNothingAndPlaysOnFromItsFrameWhenShownAgain) {
  // One way to take a timeline off the screen, paired with the step that undoes it. The loop below
  // puts each pair through the same checks.
  struct Way {
    const char* name;
    std::function<void(Sprite& holder, Timeline& t)> hide;
    std::function<void(Sprite& holder, Timeline& t)> show;
  };
  // Stays on the stage for the whole test and serves the last way, which uses the timeline as its
  // mask.
  auto cover = std::make_shared<Sprite>();
  const std::vector<Way> ways = {
      {"hidden", [](Sprite&, Timeline& t) { t.setVisible(false); }, [](Sprite&, Timeline& t) { t.setVisible(true); }},
      {"its parent hidden", [](Sprite& h, Timeline&) { h.setVisible(false); },
       [](Sprite& h, Timeline&) { h.setVisible(true); }},
      {"its parent at opacity 0", [](Sprite& h, Timeline&) { h.setAlpha(0); },
       [](Sprite& h, Timeline&) { h.setAlpha(1); }},
      {"taken off the stage", [](Sprite&, Timeline& t) { t.removeFromParent(); },
       [](Sprite& h, Timeline& t) { h.addChild(t.self()); }},
      {"its parent taken off the stage", [&](Sprite& h, Timeline&) { h.removeFromParent(); },
       [&](Sprite& h, Timeline&) { m.stage->addChild(h.self()); }},
      {"made a mask", [&](Sprite&, Timeline& t) { cover->setMask(t.self()); },
       [&](Sprite&, Timeline&) { cover->setMask(nullptr); }},
  };
  m.stage->addChild(cover);
  for (const auto& way : ways) {
    auto holder = m.show(std::make_shared<Sprite>());
    auto t = space.makeAs<Timeline>("clip");
    holder->addChild(t);
    // Moving on to frame 2 first lets the end of the loop tell a resume, which gives 3, from a
    // restart at frame 1.
    m.ticks(1);
    ASSERT_EQ(t->currentFrame(), 2) << way.name;
    way.hide(*holder, *t);
    // Read before the next tick, so the timeline has to leave the ticker at the moment it is
    // hidden, not when a tick finds it so.
    EXPECT_EQ(EnterFrameTicker::count(), 0u) << way.name << ": no frame ticks at all";
    m.ticks(4);
    EXPECT_EQ(t->currentFrame(), 2) << way.name;
    EXPECT_TRUE(t->isPlaying()) << way.name << ": paused, not stopped";
    way.show(*holder, *t);
    m.ticks(1);
    EXPECT_EQ(t->currentFrame(), 3) << way.name;
    // The clip is still playing on the stage at this point. Without this it would keep the count
    // above 0 in the next round.
    holder->dispose();
  }
}

TEST_F(Timelines, WhatCodeDoesWhileItIsHiddenHoldsWhenItShows) {
  auto t = make("clip");
  t->gotoAndPlay(4);  // frame 4 holds "late", a playing timeline of its own
  auto late = t->getChildAs<Timeline>("late");
  ASSERT_NE(late, nullptr);
  // The clip and its child "late" each count as one.
  ASSERT_EQ(EnterFrameTicker::count(), 2u);
  t->setVisible(false);
  EXPECT_EQ(EnterFrameTicker::count(), 0u) << "a timeline inside a hidden one rests too";
  // Label "mid" is frame 3, where "late" has no place, so this both stops the clip and removes the
  // nested timeline while hidden.
  t->gotoAndStop("mid");
  m.ticks(3);
  t->setVisible(true);
  m.ticks(2);
  EXPECT_EQ(t->currentFrame(), 3) << "stopped while hidden: stays stopped";
  t->setVisible(false);
  t->gotoAndPlay("start");
  EXPECT_EQ(t->currentFrame(), 1) << "a goto shows its frame at once";
  // Still hidden, so these ticks do not move it from frame 1. The first tick after showing it
  // gives 2.
  m.ticks(2);
  t->setVisible(true);
  m.ticks(1);
  EXPECT_EQ(t->currentFrame(), 2);

  auto offStage = space.makeAs<Timeline>("clip");
  m.ticks(3);
  EXPECT_EQ(offStage->currentFrame(), 1) << "made off the stage: waits";
  m.stage->addChild(offStage);
  m.ticks(1);
  EXPECT_EQ(offStage->currentFrame(), 2);
}

TEST_F(Timelines, StopAllStopsEveryTimelineOfASubtree) {
  // The holder is not put on the stage. isPlaying() is still true for its timelines, as the state
  // is kept apart from whether they are being ticked.
  auto holder = space.make("holder");
  auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(holder)->getChildAs<Timeline>("c");
  ASSERT_NE(c, nullptr);
  // Frame 4 brings in "late", so stopAll has a timeline nested inside another one to reach.
  c->gotoAndPlay(4);
  auto late = c->getChildAs<Timeline>("late");
  ASSERT_TRUE(c->isPlaying() && late->isPlaying());
  Timeline::stopAll(*holder);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_FALSE(late->isPlaying());
  m.ticks(3);
  EXPECT_EQ(c->currentFrame(), 4);
}

TEST_F(Timelines, ADisposedTimelineIgnoresEverything) {
  auto t = make("clip");
  t->dispose();
  // After dispose() a goto to a valid frame is refused like one to a frame that does not exist.
  // The current frame can still be read and stays at 1, while the children are gone.
  EXPECT_FALSE(t->gotoAndStop(2));
  t->play();
  m.ticks(2);
  EXPECT_EQ(t->currentFrame(), 1);
  EXPECT_EQ(t->numChildren(), 0);
}
