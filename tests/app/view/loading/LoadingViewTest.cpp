/*
 * Drives a loading overlay through update calls made before and after its art can be found, then
 * checks the frame, text, position and filter. The lookup happens inside update, so the call made
 * before FakeArt exists has to leave the view empty, and later calls have to keep the art already
 * found.
 */
#include "app/view/loading/LoadingView.h"

#include <gtest/gtest.h>

#include "app/view/common/ArtParts.h"
#include "platform/display/FilterRendering.h"
#include "platform/display/TextField.h"
#include "tests/app/view/WindowFixture.h"

namespace app {
namespace {

TEST(LoadingViewTest, TheArtComesWithTheFirstUpdateThatFindsItAndShowsThePercent) {
  auto view = std::make_shared<LoadingView>();
  view->update(20);
  EXPECT_EQ(view->art(), nullptr) << "no package holds the art yet: the overlay stays empty";
  EXPECT_EQ(view->numChildren(), 0);

  testsupport::FakeArt art;
  if (!art.loaded) {
    GTEST_SKIP() << "the art is not built";
  }
  view->update(0);
  ASSERT_NE(view->art(), nullptr);
  // Frames count from 1: 0 percent still stands on frame 1, and 100 percent on frame 100.
  EXPECT_EQ(ArtParts::currentFrame(view->art().get()), 1);
  EXPECT_EQ(ArtParts::textPart(view->art(), "loadTxt")->plainText(), "0%");
  EXPECT_DOUBLE_EQ(view->art()->x(), (1920 - view->art()->width()) / 2);
  EXPECT_DOUBLE_EQ(view->art()->y(), (1080 - view->art()->height()) / 2);
  EXPECT_EQ(platform::filters(*view).size(), 1u);

  const auto first = view->art();
  view->update(50);
  view->update(100);
  EXPECT_EQ(view->art(), first);
  EXPECT_EQ(ArtParts::currentFrame(first.get()), 100);
  EXPECT_EQ(ArtParts::textPart(first, "loadTxt")->plainText(), "100%");
  view->update(250);
  EXPECT_EQ(view->percent(), 100);
  view->dispose();
  testsupport::dropSingletons();
}

}  // namespace
}  // namespace app
