#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/Loop.h"

namespace testsupport {

// Steps the loop until done() holds or the real-time bound passes. Only for answers from outside the
// process (a loopback peer, the Secret Service, the audio thread), never for timers: the loop's clock is
// not moved.
inline bool pumpUntil(platform::Loop& loop, const std::function<bool()>& done,
                      std::chrono::milliseconds bound = std::chrono::seconds(10)) {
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
  pumpUntil(
      loop, [] { return false; }, span);
}

}  // namespace testsupport
