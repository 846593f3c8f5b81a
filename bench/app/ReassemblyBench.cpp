// Reassembly throughput of a stream of mixed packets, fed in socket-sized reads, against a plain copy of the
// same bytes. Run by hand: out/build/release/bench/app_reassembly_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "app/control/socket/SocketDataAnalyze.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/model/wire/SocketData.h"

namespace {

// Room records, seat actions, game messages and webcam frames in the proportions a busy table sends them.
std::vector<std::uint8_t> mixedStream(std::size_t targetBytes) {
  // The fixed seed gives both benchmarks the same bytes, so their throughput figures can be
  // compared.
  std::mt19937 random(7);
  const std::uint32_t sizes[] = {144, 16, 0, 188, 192, 668, 6000};
  std::vector<std::uint8_t> stream;
  while (stream.size() < targetBytes) {
    const std::uint32_t payload = sizes[random() % 7];
    // The last field counts 16 bytes beyond the payload: an empty payload gives 16, one of 6000
    // gives 6016.
    app::PacketHeader{4, 115, 0, payload + 16}.appendTo(stream);
    for (std::uint32_t i = 0; i < payload; ++i) {
      stream.push_back(static_cast<std::uint8_t>(random()));
    }
  }
  // Size is tested only between packets, so the stream may pass the target but ends on a whole
  // packet. The codec is fed it again on each pass, and a cut packet would swallow the next pass's
  // first header.
  return stream;
}

constexpr std::size_t READ_SIZE = 4096;

void BM_Reassembly(benchmark::State& state) {
  const auto stream = mixedStream(8 << 20);
  auto codec = std::make_shared<app::SocketDataAnalyze>();
  std::size_t packets = 0;
  codec->addEventListener(app::Events::GET_SOCKET_DATA_COMPLETE, [&](platform::Event& e) {
    benchmark::DoNotOptimize(static_cast<app::HasDataEvent&>(e).dataAs<app::SocketDataEventData>());
    // Counts over all iterations; kIsRate later divides the sum by the elapsed time.
    ++packets;
  });
  for (auto _ : state) {
    // A 6016-byte packet spans two or three reads, while several small ones can share one, so both
    // joining and splitting are exercised.
    for (std::size_t at = 0; at < stream.size(); at += READ_SIZE) {
      codec->parse2NetData(stream.data() + at, std::min(READ_SIZE, stream.size() - at));
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
  state.counters["packets"] = benchmark::Counter(static_cast<double>(packets), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Reassembly)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state) {
  const auto stream = mixedStream(8 << 20);
  // Allocated before the timed loop, so only the copying is measured.
  std::vector<std::uint8_t> target(stream.size());
  for (auto _ : state) {
    for (std::size_t at = 0; at < stream.size(); at += READ_SIZE) {
      std::memcpy(target.data() + at, stream.data() + at, std::min(READ_SIZE, stream.size() - at));
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

}  // namespace
