/*
 * Drives the camera frame queue with a decoder whose completion is held back, so that waiting,
 * dropping and clearing can be checked step by step. A pushed frame reaches the decoder, which
 * stores a callback; finishOne runs it, and the queue then shows the picture and starts the next
 * frame. The last test feeds real and broken JPEG bytes to a head view instead and looks at the
 * bitmap it keeps.
 */
#include "app/view/fight/CameraFrameQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/view/fight/PlayerHeadView.h"
#include "platform/assets/JpegCodec.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/core/Scope.h"
#include "tests/app/model/single/DropSingletons.h"

namespace app {
namespace {

// A decoder that finishes when the test says so; a frame whose first byte is 0 fails.
struct HeldDecoder {
  std::vector<std::uint8_t> started;
  std::vector<std::function<void(CameraFrameQueue::Picture)>> pending;
  std::vector<std::uint8_t> shown;

  CameraFrameQueue queue{
      [this](CameraFrameQueue::Bytes bytes, std::function<void(CameraFrameQueue::Picture)> done) {
        started.push_back(bytes.front());
        const std::uint8_t mark = bytes.front();
        pending.push_back([mark, done](CameraFrameQueue::Picture) {
          // The mark travels as the bitmap's height, which the show callback reads back; a null
          // picture stands for a failed decode.
          done(mark == 0 ? nullptr : std::make_shared<platform::BitmapData>(1, mark));
        });
      },
      [this](CameraFrameQueue::Picture picture) { shown.push_back(static_cast<std::uint8_t>(picture->height())); }};

  void finishOne() {
    auto next = std::move(pending.front());
    // Taken out of the list before it runs, because finishing one frame can start the next and
    // append to pending during the call.
    pending.erase(pending.begin());
    next(nullptr);
  }
};

TEST(CameraFrameQueue, OneDecodesAtATimeFiveWaitAndTheOldestIsDropped) {
  HeldDecoder d;
  // Frame 1 starts at once and 2 to 6 fill the five waiting places, so 7 has to push one out.
  for (std::uint8_t mark = 1; mark <= 7; ++mark) {
    d.queue.push({mark});
  }
  EXPECT_TRUE(d.queue.isLoading());
  EXPECT_EQ(d.started, std::vector<std::uint8_t>{1});
  EXPECT_EQ(d.queue.waiting(), 5u) << "frame 2 was dropped when 7 arrived";
  while (!d.pending.empty()) {
    d.finishOne();
  }
  EXPECT_EQ(d.started, (std::vector<std::uint8_t>{1, 3, 4, 5, 6, 7}));
  EXPECT_EQ(d.shown, (std::vector<std::uint8_t>{1, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(d.queue.isLoading());
}

TEST(CameraFrameQueue, AFrameThatFailsIsDroppedAndTheNextDecoded) {
  HeldDecoder d;
  d.queue.push({0});
  d.queue.push({9});
  d.finishOne();
  EXPECT_TRUE(d.shown.empty());
  EXPECT_EQ(d.started, (std::vector<std::uint8_t>{0, 9}));
  d.finishOne();
  EXPECT_EQ(d.shown, std::vector<std::uint8_t>{9});
}

TEST(CameraFrameQueue, ClearForgetsTheDecodeUnderWayAndOversizedFramesAreRefused) {
  HeldDecoder d;
  d.queue.push({4});
  d.queue.push({5});
  d.queue.clear();
  // Frame 4 finishes only after the clear, so its late result must be ignored; frame 5 never
  // starts.
  d.finishOne();
  EXPECT_TRUE(d.shown.empty());
  EXPECT_EQ(d.queue.waiting(), 0u);
  // One byte over the limit; the single start counted below is still frame 4.
  d.queue.push(CameraFrameQueue::Bytes(CameraFrameQueue::MAX_FRAME_BYTES + 1, 6));
  EXPECT_EQ(d.started.size(), 1u);
}

TEST(PlayerHeadViewFrames, ShowsTheLastGoodFrameAndSkipsBrokenOnes) {
  platform::Scope scope;
  auto head = PlayerHeadView::create(scope, nullptr, nullptr, 0);
  std::vector<std::uint8_t> rgba(106 * 90 * 4, 0);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 220;
    rgba[i + 3] = 255;
  }
  const auto frame = platform::JpegCodec::encode(106, 90, rgba, 50);
  head->updateCamera({1, 2, 3});
  EXPECT_FALSE(head->camerBt()->bitmapData());
  head->updateCamera(frame);
  ASSERT_TRUE(head->camerBt()->bitmapData());
  EXPECT_EQ(head->camerBt()->bitmapData()->width(), 106);
  EXPECT_EQ(head->camerBt()->bitmapData()->height(), 90);
  // These are the opening bytes of a JPEG with no image after them, so the start looks right but
  // decoding fails.
  head->updateCamera({0xFF, 0xD8, 0xFF});
  EXPECT_TRUE(head->camerBt()->bitmapData()) << "a broken frame keeps the last picture";
  head->initialize();
  EXPECT_FALSE(head->camerBt()->bitmapData());
  head->dispose();
  testsupport::dropSingletons();
}

}  // namespace
}  // namespace app
