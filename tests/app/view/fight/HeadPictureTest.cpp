/*
 * Checks the two sources of a player's picture: the head image fetched by path and the camera
 * preview that sends JPEG frames. The head image tests skip the network by handing a finished
 * bitmap or raw bytes to the image and watching whether it still shows the default. The camera
 * tests advance a manual clock and count the frames that bubble from the preview to its parent.
 * Both fixtures dispose their scope before the singletons are dropped.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/SendRequest.h"
#include "app/view/fight/CameraVideo.h"
#include "app/view/fight/HeadImage.h"
#include "platform/assets/JpegCodec.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/media/NoCamera.h"
#include "platform/media/SyntheticCamera.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"
#include "tests/app/view/fight/SentFrames.h"

namespace app {
namespace {

TEST(HeadImagePath, OnlyPlainRelativePathsAreFetched) {
  struct Row {
    const char* path;
    bool fetched;
  };
  // The accepted rows use letters, digits, dot, dash, underscore and slash. The refused ones are
  // empty, start with a slash, contain a .. step, or hold a character outside that set, such as a
  // colon, percent sign, backslash or newline.
  const Row rows[] = {
      {"upload/head/1234.jpg", true},
      {"a-b_c/D.9.png", true},
      {"", false},
      {"/etc/passwd", false},
      {"../secret.png", false},
      {"head/../../x.png", false},
      {"head/..", false},
      {"http://evil.example/x.png", false},
      {"//evil.example/x.png", false},
      {"head/x.png?size=1", false},
      {"head/%2e%2e/x.png", false},
      {"head\\x.png", false},
      {"head/x.png#frag", false},
      {"head/x y.png", false},
      {"head/\xe5\xa4\xb4.png", false},
      {"head/x.png\n", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(HeadImage::isPicturePath(row.path), row.fetched);
  }
  // The length limit is inclusive: exactly MAX_PATH_LENGTH characters pass and one more fails.
  EXPECT_TRUE(HeadImage::isPicturePath(std::string(HeadImage::MAX_PATH_LENGTH, 'a')));
  EXPECT_FALSE(HeadImage::isPicturePath(std::string(HeadImage::MAX_PATH_LENGTH + 1, 'a')));
}

class HeadImageTest : public ::testing::Test {
 protected:
  testsupport::FakeArt art;
  // The loop is built on this clock, so the clock is declared first and destroyed last.
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;

  void SetUp() override {
    if (!art.loaded) {
      GTEST_SKIP() << "the art is not built";
    }
  }
  void TearDown() override {
    scope.dispose();
    testsupport::dropSingletons();
  }
};

TEST_F(HeadImageTest, TypeZeroAlwaysShowsTheDefault) {
  // Without a loop the tests hand in picture data themselves. A valid path has no effect as long
  // as the type is 0.
  auto head = HeadImage::create(scope, nullptr, 0, "upload/1.jpg", "boyhead_left", 12, 12);
  EXPECT_TRUE(head->showsDefault());
  EXPECT_EQ(head->defaultName(), "boyhead_left");
  head->updateHeadImg(0, "upload/2.jpg", 12, 12);
  EXPECT_TRUE(head->showsDefault());
}

TEST_F(HeadImageTest, LoadedPictureOverlapsTheDefaultByEightPixels) {
  // The picture is given position 20, 30 and size 100 by 100.
  auto head = HeadImage::create(scope, nullptr, 1, "upload/1.jpg", "girlhead", 20, 30, 100, 100);
  EXPECT_TRUE(head->showsDefault()) << "what was shown stays while loading";
  EXPECT_EQ(head->url(), "upload/1.jpg");
  head->pictureLoaded(std::make_shared<platform::BitmapData>(40, 40, 0xFF336699u));
  ASSERT_EQ(head->numChildren(), 1);
  const auto shown = head->getChildAt(0);
  EXPECT_FALSE(head->showsDefault());
  // The picture reaches 8 pixels past the given box on each side: x is 20 - 8 = 12, y is 30 - 8 =
  // 22, and each side is 100 + 2 * 8 = 116.
  EXPECT_DOUBLE_EQ(shown->x(), 12);
  EXPECT_DOUBLE_EQ(shown->y(), 22);
  EXPECT_DOUBLE_EQ(shown->width(), 116);
  EXPECT_DOUBLE_EQ(shown->height(), 116);
  // Going back to type 0 must replace the loaded picture with the default.
  head->updateHeadImg(0);
  EXPECT_TRUE(head->showsDefault());
}

TEST_F(HeadImageTest, SameAddressTwiceIsOneRequestAndHostilePathsKeepTheDefault) {
  auto head = HeadImage::create(scope, nullptr, 1, "upload/1.jpg", "girlhead", 0, 0);
  head->pictureLoaded(std::make_shared<platform::BitmapData>(40, 40, 0xFF336699u));
  head->updateHeadImg(1, "upload/1.jpg");
  EXPECT_FALSE(head->showsDefault()) << "the same address changes nothing";
  // A refused path also removes the picture shown so far, yet url() still returns the path as it
  // was given.
  head->updateHeadImg(1, "../../etc/passwd");
  EXPECT_TRUE(head->showsDefault());
  EXPECT_EQ(head->url(), "../../etc/passwd");
}

TEST_F(HeadImageTest, OversizedReplyIsRefusedBeforeDecoding) {
  // The empty path fails isPicturePath, so no fetch competes with the bytes handed in below.
  auto head = HeadImage::create(scope, &loop, 1, "", "girlhead", 0, 0);
  const auto jpeg = platform::JpegCodec::encode(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200), 80);
  // The buffer starts with a real JPEG and is one byte over the limit, so it is the length that
  // must get it refused.
  std::string big(HeadImage::MAX_PICTURE_BYTES + 1, '\0');
  std::copy(jpeg.begin(), jpeg.end(), big.begin());
  head->pictureBytes(big);
  loop.advance(10);
  EXPECT_TRUE(head->showsDefault());
  head->pictureBytes(std::string(jpeg.begin(), jpeg.end()));
  // The picture does not have to appear at once, so the loop is stepped in tens of milliseconds,
  // up to 1000 in all, until the default is gone.
  for (int i = 0; i < 100 && head->showsDefault(); ++i) {
    loop.advance(10);
  }
  EXPECT_FALSE(head->showsDefault());
}

class CameraVideoTest : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  std::shared_ptr<platform::Sprite> parent = std::make_shared<platform::Sprite>();
  testsupport::SentFrames frames;
  std::vector<testsupport::SentFrames::Sent> sent() const { return frames.sent(); }

  // The previews are added under parent, so listening there catches what each of them sends.
  void SetUp() override { frames.listen(*parent); }
  void TearDown() override {
    scope.dispose();
    testsupport::dropSingletons();
  }
  // A preview must be added to parent before it is opened, or its frames would not reach the
  // listener.
  std::shared_ptr<CameraVideo> preview(platform::Camera* camera) {
    auto video = CameraVideo::create(scope, &loop, camera);
    parent->addChild(video);
    return video;
  }
};

TEST_F(CameraVideoTest, SendsAJpegEveryHalfSecondWhileOpenAndOneOffFrame) {
  platform::SyntheticCamera camera(loop);
  auto video = preview(&camera);
  ASSERT_TRUE(video->hasCamera());
  loop.advance(2000);
  EXPECT_TRUE(sent().empty()) << "nothing before the camera is opened";

  video->open(true);
  EXPECT_TRUE(video->visible());
  // The first frame comes after a full half second, not on opening: none at 499 ms, one at 500,
  // three at 1500.
  loop.advance(499);
  EXPECT_TRUE(sent().empty());
  loop.advance(1);
  ASSERT_EQ(sent().size(), 1u);
  loop.advance(1000);
  ASSERT_EQ(sent().size(), 3u);
  for (const auto& frame : sent()) {
    EXPECT_EQ(frame.isOpen, 1);
    EXPECT_EQ(frame.command, 3);
    EXPECT_EQ(frame.subCommand, 255);
    EXPECT_EQ(frame.typer, "camera");
    const auto picture = platform::JpegCodec::decode(frame.bytes);
    ASSERT_TRUE(picture);
    // Decoding the frame shows that the bytes are a real JPEG, of 106 by 90 pixels.
    EXPECT_EQ(picture->width, 106);
    EXPECT_EQ(picture->height, 90);
  }

  // Closing sends the off frame at once, without waiting for the clock. It has isOpen 0 and a
  // single zero byte in place of a picture.
  video->open(false);
  EXPECT_FALSE(video->visible());
  ASSERT_EQ(sent().size(), 4u);
  EXPECT_EQ(sent().back().isOpen, 0);
  EXPECT_EQ(sent().back().bytes, std::vector<std::uint8_t>{0});
  loop.advance(3000);
  EXPECT_EQ(sent().size(), 4u) << "no picture frame after the off frame";
  video->open(false);
  EXPECT_EQ(sent().size(), 4u) << "a camera already off sends no second off frame";

  // The preview can be opened again after closing, and the half second starts afresh.
  video->open(true);
  loop.advance(500);
  ASSERT_EQ(sent().size(), 5u);
  EXPECT_EQ(sent().back().isOpen, 1);
  // Disposing while open has to send the off frame itself, since nobody calls open(false) here,
  // and must stop the timer too.
  video->dispose();
  ASSERT_EQ(sent().size(), 6u) << "a disposed preview sends the off frame";
  EXPECT_EQ(sent().back().isOpen, 0);
  loop.advance(2000);
  EXPECT_EQ(sent().size(), 6u);
}

TEST_F(CameraVideoTest, WithoutACameraNothingIsEverSent) {
  platform::NoCamera none(loop);
  // The casts give both entries one type, which the braced list needs. A null pointer and a camera
  // object without a device must behave alike, down to staying hidden after open(true).
  for (platform::Camera* camera : {static_cast<platform::Camera*>(nullptr), static_cast<platform::Camera*>(&none)}) {
    auto video = preview(camera);
    EXPECT_FALSE(video->hasCamera());
    video->open(true);
    loop.advance(2000);
    video->open(false);
    video->dispose();
    EXPECT_FALSE(video->visible());
  }
  EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace app
