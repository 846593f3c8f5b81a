// A seat's webcam frame every 500 ms: the camera picture scaled to the 106x90 preview.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/media/FrameScaler.h"
#include "platform/media/SyntheticCamera.h"

namespace {

// The source is 640 * 480 * 3 = 921600 bytes, matching the width, height and 3 passed to
// scaleFrame().
void BM_ScaleCameraFrameToPreview(benchmark::State& state) {
  std::vector<std::uint8_t> rgb(640 * 480 * 3);
  // The cast keeps the low byte, so values wrap: i = 9 gives 279, stored as 23.
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 31);
  platform::PixelBuffer out;
  for (auto _ : state) {
    platform::scaleFrame(rgb, 640, 480, 3, 106, 90, out);
    benchmark::DoNotOptimize(out.pixels.data());
  }
}
BENCHMARK(BM_ScaleCameraFrameToPreview);

void BM_SyntheticCameraFrame(benchmark::State& state) {
  platform::ManualClock clock;
  platform::Loop loop(clock);
  platform::SyntheticCamera camera(loop);
  camera.start();
  // Starting and settling come before the timed loop, so their cost stays out of the frame figure.
  // The manual clock is not moved afterwards.
  loop.settle();
  platform::PixelBuffer out;
  for (auto _ : state) {
    camera.frame(106, 90, out);
    benchmark::DoNotOptimize(out.pixels.data());
  }
}
BENCHMARK(BM_SyntheticCameraFrame);

}  // namespace
