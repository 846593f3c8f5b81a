#pragma once

#include <cstdint>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"

namespace assettest {

// A loop on a manual clock, moved on by whole frame ticks.
struct ManualLoop {
  platform::ManualClock clock;
  platform::Loop loop{clock};

  // Runs exactly n frame ticks (and whatever falls due on the way).
  void ticks(int n) {
    const std::uint64_t target = loop.frameCount() + static_cast<std::uint64_t>(n);
    for (int guard = 0; loop.frameCount() < target && guard < n * 100 + 100; ++guard) loop.advance(1);
  }
};

}  // namespace assettest
