#pragma once

#include "platform/core/Clock.h"

namespace platform {

// A clock that moves only when told: tests drive it through Loop::advance, which runs what falls due.
class ManualClock : public Clock {
 public:
  explicit ManualClock(Millis start = 0) : now_(start) {}
  Millis now() const override { return now_; }
  // Moving back is ignored: the clock stays monotonic.
  void set(Millis t) {
    if (t > now_) now_ = t;
  }

 private:
  Millis now_;
};

}  // namespace platform
