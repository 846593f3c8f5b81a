#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"

namespace platform {

class Scope;

// A repeating timer on the loop: every `delay` ms it counts a tick and raises TimerEvent::TIMER on itself;
// with a repeat count (0 = forever) it stops after that many ticks and raises TimerEvent::TIMER_COMPLETE.
// The next tick is counted from the moment a tick runs. A timer that is destroyed never ticks again.
class Timer : public EventDispatcher {
  struct Key {};

 public:
  // Delays below 1 ms count as 1 ms.
  static std::shared_ptr<Timer> create(Loop& loop, Millis delay, int repeatCount = 0);
  Timer(Key, Loop& loop, Millis delay, int repeatCount);
  ~Timer() override;

  // Starts counting from now; does nothing while running.
  void start();
  // Pauses; currentCount() is kept.
  void stop();
  // Stops and sets currentCount() back to 0.
  void reset();
  bool running() const { return tick_ != 0; }
  int currentCount() const { return count_; }

  Millis delay() const { return delay_; }
  // While running, the count down starts again from now with the new delay.
  void setDelay(Millis delay);
  int repeatCount() const { return repeat_; }
  // A running timer that has already reached the new count stops.
  void setRepeatCount(int count);

  // The timer stops when the scope is disposed; it counts in the scope's liveCount() while running.
  void ownBy(Scope& scope);

 private:
  void schedule();
  void onTick();

  std::weak_ptr<Loop*> loop_;
  Millis delay_;
  int repeat_;
  int count_ = 0;
  TimerId tick_ = 0;
};

}  // namespace platform
