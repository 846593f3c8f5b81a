/*
 * Drives AppLife on a loop with a hand-moved clock, so back key presses, exits and frame waits
 * play out without real time passing. A back key press goes to the registered handler, or ends the
 * loop with code 0 when there is none. Handlers and frame waits are tied to a Scope, and disposing
 * it withdraws them.
 */
#include "platform/system/AppLife.h"

#include "platform/core/ManualClock.h"

#include <gtest/gtest.h>

namespace {

class AppLifeTest : public testing::Test {
 protected:
  // Advances in small steps until `done` or a bound of frames.
  void runFrames(int frames) {
    const std::uint64_t until = loop.frameCount() + static_cast<std::uint64_t>(frames);
    // The bound of 1000 steps matters once nothing asks for frames: the frame count then stops
    // rising and the loop would never reach its target.
    for (int i = 0; i < 1000 && loop.frameCount() < until; ++i) loop.advance(5);
  }

  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::AppLife life{loop};
  platform::Scope owner;
};

TEST_F(AppLifeTest, BackKeyEndsTheProgramUnlessAHandlerTakesIt) {
  life.pressBackKey();
  EXPECT_TRUE(loop.quitting());
  EXPECT_EQ(loop.exitCode(), 0);
}

TEST_F(AppLifeTest, BackKeyHandlerRunsInsteadUntilItsOwnerIsDisposed) {
  int asked = 0;
  life.setBackKeyHandler([&] { ++asked; }, owner);
  life.pressBackKey();
  life.pressBackKey();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(loop.quitting());
  owner.dispose();
  life.pressBackKey();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(loop.quitting());
}

TEST_F(AppLifeTest, AHandlerMayReplaceItselfWhileRunning) {
  platform::Scope other;
  int first = 0;
  int second = 0;
  life.setBackKeyHandler(
      [&] {
        ++first;
        // The replacement arrives while the first handler is still executing, so the running
        // closure has to survive it. The second press reaches only the new handler.
        life.setBackKeyHandler([&] { ++second; }, other);
      },
      owner);
  life.pressBackKey();
  life.pressBackKey();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(AppLifeTest, ExitEndsTheLoopWithTheCode) {
  life.exit(3);
  EXPECT_TRUE(loop.quitting());
  EXPECT_EQ(loop.exitCode(), 3);
}

TEST_F(AppLifeTest, AfterFramesWaitsThatManyFrameTicks) {
  for (const int frames : {1, 3, 24}) {
    std::uint64_t calledAt = 0;
    const std::uint64_t start = loop.frameCount();
    life.afterFrames(
        frames, [&] { calledAt = loop.frameCount(); }, owner);
    // Five spare frames expose a late or repeated call, as each call overwrites calledAt. For a
    // wait of 3 from frame s, the loop runs to s + 8 and calledAt must still be s + 3.
    runFrames(frames + 5);
    EXPECT_EQ(calledAt, start + static_cast<std::uint64_t>(frames)) << frames;
  }
  EXPECT_EQ(owner.liveCount(), 0u);
}

TEST_F(AppLifeTest, AfterNoFramesRunsAtTheNextStepNotInsideTheCall) {
  bool called = false;
  life.afterFrames(
      0, [&] { called = true; }, owner);
  EXPECT_FALSE(called);
  loop.settle();
  EXPECT_TRUE(called);
}

TEST_F(AppLifeTest, DisposedOwnerCancelsTheWait) {
  bool called = false;
  life.afterFrames(
      2, [&] { called = true; }, owner);
  EXPECT_EQ(owner.liveCount(), 1u);
  runFrames(1);
  owner.dispose();
  runFrames(5);
  EXPECT_FALSE(called);
  // No frame hook is left behind: an idle loop has no frame to run.
  EXPECT_FALSE(loop.nextDeadline().has_value());
}

}  // namespace
