// Display benchmarks (run by hand): drawing a 1000-node tree with the software renderer, a bubbling
// dispatch through 10 levels of nodes, and what a still program costs: loop wake-ups, presents and heap
// allocations while nothing changes (targets: 0 presents, 0 allocations per idle frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/ManualClock.h"
#include "platform/core/MonotonicClock.h"
#include "platform/display/Application.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Screen.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace {
std::atomic<std::uint64_t> allocations{0};
}  // namespace

// Counting replacement of the global allocator; gcc cannot see that new and delete below pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace platform;

namespace {

// 10 panels of 10 rows of 9 cells plus a picture: 1000 nodes, like a busy table screen.
void fillTree(DisplayObjectContainer& root) {
  auto picture = std::make_shared<BitmapData>(64, 64, 0xFF336699);
  int made = 0;
  for (int p = 0; p < 10; ++p) {
    auto panel = std::make_shared<Sprite>();
    panel->setPosition(p * 190, 40);
    panel->graphics().fillRect({0, 0, 180, 1000}, 0x202020, 0.9);
    root.addChild(panel);
    ++made;
    for (int r = 0; r < 10; ++r) {
      auto row = std::make_shared<Sprite>();
      row->setY(r * 100);
      row->graphics().outlineRect({0, 0, 180, 90}, 0xFFE633);
      panel->addChild(row);
      ++made;
      for (int c = 0; c < 8 && made < 1000; ++c, ++made) {
        auto cell = std::make_shared<Sprite>();
        cell->setPosition(c * 22, 10);
        cell->graphics().fillRect({0, 0, 20, 70}, 0x40A040 + c * 16, 0.8);
        row->addChild(cell);
      }
      if (made < 1000) {
        auto bmp = std::make_shared<Bitmap>(picture);
        bmp->setScale(0.5);
        row->addChild(bmp);
        ++made;
      }
    }
  }
}

void RenderThousandNodes(benchmark::State& state) {
  auto screen = Screen::open(/*headless*/ true, "bench");
  auto stage = std::make_shared<Stage>();
  fillTree(*stage);
  for (auto _ : state) {
    screen->invalidate();
    screen->renderIfNeeded(*stage);
  }
  state.counters["presents"] = static_cast<double>(screen->presents());
}
BENCHMARK(RenderThousandNodes)->Unit(benchmark::kMillisecond);

void BubblingPointerDownTenLevels(benchmark::State& state) {
  auto stage = std::make_shared<Stage>();
  std::shared_ptr<DisplayObjectContainer> at = stage;
  int heard = 0;
  for (int i = 0; i < 10; ++i) {
    auto s = std::make_shared<Sprite>();
    s->addEventListener(PointerEvent::kDown, [&heard](Event&) { ++heard; });
    at->addChild(s);
    at = s;
  }
  std::static_pointer_cast<Sprite>(at)->graphics().fillRect({0, 0, 100, 100}, 0);
  for (auto _ : state) stage->pointerDown({50, 50});
  benchmark::DoNotOptimize(heard);
}
BENCHMARK(BubblingPointerDownTenLevels);

// A real run of a still program for one second with the monotonic clock: every wake-up and present counts.
void IdleStillTree(benchmark::State& state, bool frameListener) {
  for (auto _ : state) {
    MonotonicClock clock;
    ProgramOptions o;
    o.headless = true;
    Application app(o, clock, "test");
    fillTree(app.stage());
    auto watcher = std::make_shared<Sprite>();
    int frames = 0;
    // Like a countdown watch that looks every frame and finds nothing to do.
    if (frameListener) watcher->addEventListener(DisplayEvents::kEnterFrame, [&frames](Event&) { ++frames; });
    app.loop().callLater(200, [] {});  // let the first render happen
    std::uint64_t presentsBefore = 0, wakeBefore = 0, allocBefore = 0;
    int framesBefore = 0;
    app.loop().callLater(250, [&] {
      presentsBefore = app.screen().presents();
      wakeBefore = app.wakeUps();
      allocBefore = allocations.load();
      framesBefore = frames;
    });
    app.loop().callLater(1250, [&] { app.quit(0); });
    app.run();
    std::uint64_t alloc = allocations.load() - allocBefore;
    state.counters["presents/s"] = static_cast<double>(app.screen().presents() - presentsBefore);
    state.counters["wakeUps/s"] = static_cast<double>(app.wakeUps() - wakeBefore);
    state.counters["frames/s"] = frames - framesBefore;
    state.counters["allocs/s"] = static_cast<double>(alloc);
  }
}
BENCHMARK_CAPTURE(IdleStillTree, nothing_scheduled, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdleStillTree, frame_listener, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
