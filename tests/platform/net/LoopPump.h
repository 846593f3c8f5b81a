#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/Loop.h"

namespace nettest {

// Steps the loop until done() holds or the real-time bound passes: the wait is for a loopback peer, never
// for a timer (the loop's clock does not move).
inline bool pumpUntil(platform::Loop& loop, const std::function<bool()>& done,
                      std::chrono::milliseconds bound = std::chrono::milliseconds(3000)) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    loop.step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Steps the loop for a short real time, for checks that something does not happen.
inline void pumpFor(platform::Loop& loop, std::chrono::milliseconds span) {
  pumpUntil(loop, [] { return false; }, span);
}

}  // namespace nettest
