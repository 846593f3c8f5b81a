#pragma once

#include <cstdint>

namespace platform {

// Milliseconds; all time on the loop is counted in whole milliseconds.
using Millis = std::int64_t;

// The one source of time of a loop. Monotonic: now() never goes back.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Millis now() const = 0;
};

}  // namespace platform
