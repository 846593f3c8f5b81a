/*
 * Checks cameras, the words that choose one, and the scaling of their frames, without any camera
 * hardware. Status reports travel through the loop: start() only queues one, and it reaches the
 * handlers when the loop runs, so tests can act in between. Handlers are tied to an owner scope
 * and end with the owner or the camera, whichever goes first. Frames are asked for by size and
 * written into a buffer of four bytes per pixel.
 */
#include "platform/media/Camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/media/FrameScaler.h"
#include "platform/media/NoCamera.h"
#include "platform/media/SyntheticCamera.h"

using namespace platform;

namespace {

class CameraTest : public testing::Test {
 protected:
  // Declared before the loop, which is built on it. Time moves only when a test advances it.
  ManualClock clock;
  Loop loop{clock};
  Scope owner;
  std::vector<std::string> statuses;
  // Handlers registered here belong to the fixture's owner, which outlives the cameras made inside
  // the tests.
  void watch(Camera& camera) {
    camera.onStatus(owner, [this](const std::string& s) { statuses.push_back(s); });
  }
};

TEST_F(CameraTest, SyntheticCameraReportsItsStatusLaterAndGivesFramesAtTheAskedSize) {
  SyntheticCamera camera(loop);
  watch(camera);
  PixelBuffer image;
  EXPECT_TRUE(camera.present());
  EXPECT_FALSE(camera.frame(106, 90, image)) << "no frame before start";
  camera.start();
  EXPECT_TRUE(statuses.empty()) << "a status inside start()";
  EXPECT_EQ(camera.status(), "");
  loop.settle();
  EXPECT_EQ(statuses, std::vector<std::string>{"Camera.Unmuted"});
  EXPECT_EQ(camera.status(), "Camera.Unmuted");

  ASSERT_TRUE(camera.frame(106, 90, image));
  EXPECT_EQ(image.width, 106);
  EXPECT_EQ(image.height, 90);
  ASSERT_EQ(image.pixels.size(), 106u * 90u * 4u);
  // Starts at 3 and steps by 4 to look at the alpha byte of each pixel; the whole picture must be
  // opaque.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) ASSERT_EQ(image.pixels[i], 255);
  const auto before = image.pixels;
  loop.advance(500);
  ASSERT_TRUE(camera.frame(106, 90, image));
  EXPECT_NE(image.pixels, before) << "the picture moves with the clock";

  camera.stop();
  EXPECT_FALSE(camera.frame(106, 90, image));
}

TEST_F(CameraTest, ARefusedCameraReportsMutedAndGivesNoFrames) {
  SyntheticCamera camera(loop, std::string(Camera::kMuted));
  watch(camera);
  camera.start();
  loop.settle();
  EXPECT_EQ(statuses, std::vector<std::string>{"Camera.Muted"});
  PixelBuffer image;
  EXPECT_FALSE(camera.frame(106, 90, image));
}

TEST_F(CameraTest, StatusHandlersStopWithTheirOwnerAndTheCamera) {
  Scope viewer;
  auto camera = std::make_unique<SyntheticCamera>(loop);
  int viewerHeard = 0;
  camera->onStatus(viewer, [&](const std::string&) { ++viewerHeard; });
  watch(*camera);
  EXPECT_EQ(viewer.liveCount(), 1u);
  camera->start();
  // Disposed after the start but before the loop has run, so the report is already on its way and
  // must still skip this handler. The fixture's own handler gets it.
  viewer.dispose();
  EXPECT_EQ(viewer.liveCount(), 0u);
  loop.settle();
  EXPECT_EQ(viewerHeard, 0);
  EXPECT_EQ(statuses.size(), 1u);

  camera->start();
  camera.reset();  // destroyed with a report on its way
  loop.settle();
  EXPECT_EQ(statuses.size(), 1u);
  EXPECT_EQ(owner.liveCount(), 0u) << "a destroyed camera leaves nothing in its listeners' owners";
}

TEST_F(CameraTest, NoCameraAnywhereGivesNothing) {
  // A device path that does not exist ends up as the same kind of object as asking for none, so
  // callers need no case of their own for a failed device.
  for (auto& camera : {makeCamera(loop, CameraKind::None), makeCamera(loop, CameraKind::V4l2, "/no/such/video9")}) {
    ASSERT_NE(dynamic_cast<NoCamera*>(camera.get()), nullptr);
    watch(*camera);
    EXPECT_FALSE(camera->present());
    camera->start();
    loop.settle();
    PixelBuffer image;
    EXPECT_FALSE(camera->frame(106, 90, image));
  }
  EXPECT_TRUE(statuses.empty());
  EXPECT_NE(dynamic_cast<SyntheticCamera*>(makeCamera(loop, CameraKind::Synthetic).get()), nullptr);
}

TEST(CameraKind, ReadsTheSettingWords) {
  EXPECT_EQ(cameraKindFromSetting("v4l2"), CameraKind::V4l2);
  EXPECT_EQ(cameraKindFromSetting("synthetic"), CameraKind::Synthetic);
  EXPECT_EQ(cameraKindFromSetting("none"), CameraKind::None);
  EXPECT_EQ(cameraKindFromSetting(""), CameraKind::None);
  // Words must match exactly. Capitals or a trailing space make the word unknown, and unknown
  // words mean no camera.
  EXPECT_EQ(cameraKindFromSetting("V4L2 "), CameraKind::None);
}

TEST(FrameScaler, CopiesAtTheSameSizeAndSmoothsWhenEnlarging) {
  const std::vector<std::uint8_t> rgb{0, 0, 0, 200, 100, 50};  // 2x1
  PixelBuffer same;
  // The 3 is the number of bytes per source pixel; the output adds an alpha of 255 to each.
  scaleFrame(rgb, 2, 1, 3, 2, 1, same);
  EXPECT_EQ(same.pixels, (std::vector<std::uint8_t>{0, 0, 0, 255, 200, 100, 50, 255}));

  PixelBuffer wide;
  // Pixel centres are mapped back to the source: output 1 falls at 1.5 / 2 - 0.5 = 0.25, giving
  // 200 * 0.25 = 50 for red and 12.5, rounded up to 13, for blue. Outputs 0 and 3 fall outside the
  // source centres and take the edge colours.
  scaleFrame(rgb, 2, 1, 3, 4, 1, wide);
  // Edges keep the source colours; the middle pixels blend them a quarter and three quarters.
  EXPECT_EQ(wide.pixels,
            (std::vector<std::uint8_t>{0, 0, 0, 255, 50, 25, 13, 255, 150, 75, 38, 255, 200, 100, 50, 255}));

  PixelBuffer out;
  // A 4 by 4 source needs 48 bytes and gets 6. The result still has the size asked for, in opaque
  // black, and nothing is read past the end.
  scaleFrame(rgb, 4, 4, 3, 3, 3, out);  // too few bytes for 4x4
  EXPECT_EQ(out.width, 3);
  ASSERT_EQ(out.pixels.size(), 36u);
  for (std::size_t i = 0; i < out.pixels.size(); ++i) ASSERT_EQ(out.pixels[i], i % 4 == 3 ? 255 : 0);
}

}  // namespace
