// A received webcam frame (run by hand): decoding and showing one 106 × 90 frame at a seat's head, against the
// limit, TurboJPEG's own decode of the same frame into a buffer made once.
#include <benchmark/benchmark.h>

#include <turbojpeg.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "app/view/fight/CameraVideo.h"
#include "app/view/fight/PlayerHeadView.h"
#include "platform/assets/JpegCodec.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/media/SyntheticCamera.h"
#include "tests/app/model/single/DropSingletons.h"

namespace {

constexpr int W = app::CameraVideo::WIDTH;
constexpr int H = app::CameraVideo::HEIGHT;

// A frame as the camera sends it: the moving test picture at quality 50.
std::vector<std::uint8_t> cameraFrame() {
  platform::ManualClock clock;
  platform::Loop loop(clock);
  platform::SyntheticCamera camera(loop);
  camera.start();
  loop.advance(700);
  platform::PixelBuffer frame;
  if (!camera.frame(W, H, frame)) {
    throw std::runtime_error("the test camera gave no frame");
  }
  return platform::JpegCodec::encode(frame, app::CameraVideo::QUALITY);
}

// The limit: the library's decode alone, into RGBA pixels of a buffer made once.
void TurboJpegDecode(benchmark::State& state) {
  const auto bytes = cameraFrame();
  tjhandle handle = tjInitDecompress();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(W) * H * 4);
  for (auto _ : state) {
    if (tjDecompress2(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), pixels.data(), W, W * 4, H,
                      TJPF_RGBA, TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE) != 0) {
      state.SkipWithError("the frame did not decode");
      break;
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  tjDestroy(handle);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(TurboJpegDecode)->Unit(benchmark::kMicrosecond);

// One received frame at a seat's head: queued, decoded, the previous picture released and the new one shown.
void DecodeAndShowAtAHead(benchmark::State& state) {
  const auto bytes = cameraFrame();
  {
    platform::Scope scope;
    const auto head = app::PlayerHeadView::create(scope, nullptr, nullptr, 2);
    for (auto _ : state) {
      head->updateCamera(bytes);
      benchmark::DoNotOptimize(head->camerBt()->bitmapData().get());
    }
    if (!head->camerBt()->bitmapData() || head->camerBt()->bitmapData()->width() != W) {
      state.SkipWithError("the frame was not shown");
    }
    head->dispose();
    scope.dispose();
  }
  testsupport::dropSingletons();
}
BENCHMARK(DecodeAndShowAtAHead)->Unit(benchmark::kMicrosecond);

}  // namespace
