#pragma once

#include <chrono>
#include <functional>
#include <algorithm>

#include "platform/core/Loop.h"

namespace testsupport {

inline constexpr platform::Millis kLookAgainMs = 5;

// Steps the loop until done() holds or the real-time bound passes. Only for answers from outside the
// process (a loopback peer, the Secret Service, the audio thread), never for timers: the loop's clock is
// not moved. Between steps it waits in the loop's own wait, so each step follows an arrival; the bound
// only ends a test whose answer never comes.
inline bool pumpUntil(platform::Loop& loop, const std::function<bool()>& done,
                      std::chrono::milliseconds bound = std::chrono::seconds(10)) {
  using std::chrono::steady_clock;
  const auto end = steady_clock::now() + bound;
  while (!done()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - steady_clock::now()).count();
    if (left < 0) return false;
    loop.step();
    if (done()) return true;
    // Deadlines of the manual clock never fall due by waiting: only work due now, or a source's own real-time
    // deadline (curl's), shortens the wait. A condition that another thread changes (an in-process peer's
    // record) announces nothing to this loop, so the wait also ends after a short look-again span.
    const platform::Millis due = loop.timeUntilNextWork();
    if (due == 0) continue;
    const platform::Millis span = std::min<platform::Millis>(left, kLookAgainMs);
    loop.waitForIo(due < 0 ? span : std::min(due, span));
  }
  return true;
}

// Steps the loop for a short real time, for checks that something does not happen.
inline void pumpFor(platform::Loop& loop, std::chrono::milliseconds span) {
  pumpUntil(
      loop, [] { return false; }, span);
}

}  // namespace testsupport
