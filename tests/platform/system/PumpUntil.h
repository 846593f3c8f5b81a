#pragma once

#include "platform/core/Loop.h"

#include <chrono>
#include <thread>

namespace testsupport {

// Runs the loop until `done` holds, for at most a few seconds of real time: for answers from a real
// outside process (the Secret Service), never for timers.
template <class Done>
bool pumpUntil(platform::Loop& loop, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    loop.settle();
    if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace testsupport
