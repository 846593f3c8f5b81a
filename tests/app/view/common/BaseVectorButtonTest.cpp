/*
 * Drives one art button with pointer events and checks which frame of its art is shown: 1 at rest,
 * 2 under the pointer, 3 pressed and 4 disabled. The events are dispatched straight to the button,
 * so no stage is needed.
 */
#include "app/view/common/BaseVectorButton.h"

#include <gtest/gtest.h>

#include "app/view/common/ArtParts.h"
#include "platform/core/Scope.h"
#include "tests/app/view/WindowFixture.h"

namespace app {
namespace {

class BaseVectorButtonTest : public ::testing::Test {
 protected:
  testsupport::FakeArt art;
  platform::Scope owner;
  // Made with the fixture, before SetUp() can skip, so TearDown() can dispose it even when the art
  // is not built.
  std::shared_ptr<BaseVectorButton> button = BaseVectorButton::create(owner, "cancelTGBtn");

  void SetUp() override {
    if (!art.loaded) {
      GTEST_SKIP() << "the art is not built";
    }
  }
  void TearDown() override {
    button->dispose();
    testsupport::dropSingletons();
  }
  int frame() const { return ArtParts::currentFrame(button->art().get()); }
  void pointer(const std::string& type) { testsupport::dispatchPointer(button, type); }
};

TEST_F(BaseVectorButtonTest, PointerStatesPickTheFrames) {
  EXPECT_EQ(frame(), 1);
  EXPECT_TRUE(button->handCursor());
  EXPECT_FALSE(button->mouseChildren());
  // The order matters, as each step starts from the frame before it. Releasing goes back to 2 and
  // not 1, because the pointer is still over the button until kOut.
  const std::pair<std::string, int> steps[] = {{platform::PointerEvent::kOver, 2},
                                               {platform::PointerEvent::kDown, 3},
                                               {platform::PointerEvent::kUp, 2},
                                               {platform::PointerEvent::kOut, 1}};
  for (const auto& [type, expected] : steps) {
    pointer(type);
    EXPECT_EQ(frame(), expected) << type;
  }
  // A status the button does not know shows the resting frame, and setting isSelect on its own
  // does not move it.
  button->setMouseStatus("somethingElse");
  EXPECT_EQ(frame(), 1);
  button->isSelect = true;
  EXPECT_EQ(frame(), 1);
}

TEST_F(BaseVectorButtonTest, ADisabledButtonShowsFrameFourAndReactsToNothingUntilEnabled) {
  button->enabled(false);
  EXPECT_EQ(frame(), 4);
  EXPECT_FALSE(button->mouseEnabled());
  EXPECT_FALSE(button->handCursor());
  // These events are handed to the button directly and not found by hit testing, so frame 4
  // staying put shows that the button itself ignores them.
  pointer(platform::PointerEvent::kOver);
  pointer(platform::PointerEvent::kDown);
  EXPECT_EQ(frame(), 4);
  button->enabled(true);
  EXPECT_EQ(frame(), 1);
  EXPECT_TRUE(button->mouseEnabled());
  pointer(platform::PointerEvent::kOver);
  EXPECT_EQ(frame(), 2);
  button->enabled(true);
  pointer(platform::PointerEvent::kDown);
  EXPECT_EQ(frame(), 3) << "enabling twice listens once";
}

}  // namespace
}  // namespace app
