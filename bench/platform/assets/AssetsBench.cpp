// Asset benchmarks (run by hand, on the packages the build packed): loading the table's two packages
// through the loader (time, bytes read, pixels decoded), and making the table's art tree, the first time
// (pictures decoded) and once the pictures are decoded.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/assets/Package.h"
#include "platform/assets/QueuedLoader.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/system/AppFolder.h"

using namespace platform;

namespace {

const char* const kTablePackages[] = {"gameResource/kov/gameCommon.lbx", "gameResource/kov/kovFight.lbx"};

bool artBuilt() {
  AppFolder::set(VANTOR_BENCH_DIST_DIR);
  return std::filesystem::exists(std::filesystem::path(VANTOR_BENCH_DIST_DIR) / kTablePackages[1]);
}

// The two packages into a space, as the module loads them.
void loadTable(Loop& loop, Scope& scope, SymbolSpace& space) {
  QueuedLoader queue(loop, scope, &space);
  for (const char* p : kTablePackages) queue.addPackage(p, "lbx");
  queue.start();
  loop.settle();
  if (!queue.finished()) throw std::runtime_error("the table packages did not load");
}

int countNodes(const DisplayObject& node) {
  int n = 1;
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&node))
    for (const auto& child : c->children()) n += countNodes(*child);
  return n;
}

double archiveBytes(const SymbolSpace& space) {
  double b = 0;
  for (const auto& p : space.packages()) b += static_cast<double>(p->archiveBytes());
  return b;
}

double decodedBytes(const SymbolSpace& space) {
  double b = 0;
  for (const auto& p : space.packages()) b += static_cast<double>(p->decodedBytes());
  return b;
}

void BM_LoadTablePackages(benchmark::State& state) {
  if (!artBuilt()) return state.SkipWithError("the art is not built");
  ManualClock clock;
  Loop loop(clock);
  double bytes = 0;
  for (auto _ : state) {
    Scope scope;
    SymbolSpace space(SymbolSpace::Missing::None);
    loadTable(loop, scope, space);
    bytes = archiveBytes(space);
  }
  state.counters["archive_bytes"] = bytes;
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_LoadTablePackages)->Unit(benchmark::kMillisecond);

// The table view's art with the first pictures decoded: what entering a table costs the first time.
void BM_MakeTableArtFirstTime(benchmark::State& state) {
  if (!artBuilt()) return state.SkipWithError("the art is not built");
  ManualClock clock;
  Loop loop(clock);
  Scope scope;
  double decoded = 0;
  int nodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SymbolSpace space(SymbolSpace::Missing::None);
    loadTable(loop, scope, space);
    state.ResumeTiming();
    auto art = space.make("fightView_link");
    benchmark::DoNotOptimize(art);
    state.PauseTiming();
    nodes = countNodes(*art);
    decoded = decodedBytes(space);
    art->dispose();
    state.ResumeTiming();
  }
  state.counters["nodes"] = nodes;
  state.counters["decoded_bytes"] = decoded;
}
BENCHMARK(BM_MakeTableArtFirstTime)->Unit(benchmark::kMillisecond);

// The same once its pictures are decoded (every later table entry of the same visit).
void BM_MakeTableArt(benchmark::State& state) {
  if (!artBuilt()) return state.SkipWithError("the art is not built");
  ManualClock clock;
  Loop loop(clock);
  Scope scope;
  SymbolSpace space(SymbolSpace::Missing::None);
  loadTable(loop, scope, space);
  space.make("fightView_link")->dispose();
  int nodes = 0;
  for (auto _ : state) {
    auto art = space.make("fightView_link");
    benchmark::DoNotOptimize(art);
    state.PauseTiming();
    nodes = countNodes(*art);
    art->dispose();
    state.ResumeTiming();
  }
  state.counters["nodes"] = nodes;
}
BENCHMARK(BM_MakeTableArt)->Unit(benchmark::kMicrosecond);

}  // namespace
