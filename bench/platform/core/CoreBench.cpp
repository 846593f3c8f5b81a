// Costs of the core: a bubbling dispatch through a deep chain and an idle loop step.
// Run by hand: out/build/release/bench/core_bench
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Timer.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counts every allocation so the idle step can show it allocates nothing.
#if defined(__GNUC__) && !defined(__clang__)
// gcc sees the replaced new and delete as a mismatched pair when it inlines them into callers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Node : public platform::EventDispatcher {
 public:
  std::shared_ptr<EventDispatcher> bubbleParent() const override { return parent.lock(); }
  std::weak_ptr<Node> parent;
};

void BubblingDispatchTenLevels(benchmark::State& state) {
  std::vector<std::shared_ptr<Node>> chain;
  for (int i = 0; i < 10; ++i) {
    auto n = std::make_shared<Node>();
    if (!chain.empty()) n->parent = chain.back();
    // A few listeners of other types, as display nodes have, and one that hears the event.
    n->addEventListener("mouseOver", [](platform::Event&) {});
    n->addEventListener("mouseOut", [](platform::Event&) {});
    n->addEventListener("click", [](platform::Event& e) { benchmark::DoNotOptimize(e.currentTarget()); });
    chain.push_back(n);
  }
  const auto& leaf = chain.back();
  platform::Event e("click", true);
  leaf->dispatchEvent(e);  // warm the reused chain buffer
  const long before = allocations.load();
  for (auto _ : state) leaf->dispatchEvent(e);
  state.counters["allocs/dispatch"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BubblingDispatchTenLevels);

void IdleLoopStep(benchmark::State& state) {
  platform::ManualClock clock;
  platform::Loop loop(clock);
  // An idle table: long timers pending, nothing due, no frame hook.
  auto poll = platform::Timer::create(loop, 60000, 0);
  poll->start();
  loop.callLater(30000, [] {});
  loop.step();
  const long before = allocations.load();
  for (auto _ : state) {
    loop.step();
    benchmark::DoNotOptimize(loop.timeUntilNextWork());
  }
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(IdleLoopStep);

void IdleFrameTick(benchmark::State& state) {
  platform::ManualClock clock;
  platform::Loop loop(clock);
  loop.addFrameHook([] {});
  loop.step();
  const long before = allocations.load();
  for (auto _ : state) {
    clock.set(clock.now() + 34);
    loop.step();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(IdleFrameTick);

}  // namespace
