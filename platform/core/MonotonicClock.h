#pragma once

#include <chrono>

#include "platform/core/Clock.h"

namespace platform {

// Milliseconds since the clock was made (the program's clock when made at start-up).
class MonotonicClock : public Clock {
 public:
  MonotonicClock() : start_(std::chrono::steady_clock::now()) {}
  Millis now() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace platform
