#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/TimerHandle.h"

namespace platform {
class Loop;
class Scope;
class ScopeState;
}  // namespace platform

namespace app {

// The one-second tick source of a countdown. It keeps the books of a clock polled every 50 ms from its
// creation: each poll adds the real time since the last one to regulatorAcc, and while ticking every whole
// tickFrequency above it (strictly) becomes one tick, the rest carried; so a stall of the loop comes out as
// several ticks at once. No poll is run that gives no tick: the loop is woken only at the poll instant that
// gives the next one, which is worked out in advance.
//
// Raises TimekeeperEvent::CHANGE per tick. Its wake-up belongs to the owner scope; destroy() (or the
// owner's end) ends it for good.
class Timekeeper : public platform::EventDispatcher {
 public:
  static constexpr platform::Millis POLL_MS = 50;

  // Without a loop it never ticks.
  static std::shared_ptr<Timekeeper> create(platform::Loop* loop, platform::Scope& owner);
  struct Key {};
  Timekeeper(Key, platform::Loop* loop, platform::Scope& owner);
  ~Timekeeper() override;

  double time = 0;
  bool isTicking = false;
  int tickFrequency = 1000;
  double tickDuration = 1000;
  std::int64_t regulatorAcc = 0;
  platform::Millis regulatorCache = 0;

  void startTicking();
  void stopTicking();
  void destroy();
  bool destroyed() const { return destroyed_; }

  double getValue() const { return time; }
  void setValue(double value) { time = value; }
  double getTickDuration() const { return tickDuration; }
  void setTickDuration(double duration) { tickDuration = duration; }
  int getTickFrequency() const { return tickFrequency; }
  void setTickFrequency(int frequency);
  // The value becomes the wall-clock time in milliseconds.
  void setRealTimeValue();
  // Duration and frequency 1000.
  void setRealTimeTick();

  // When the next tick is due on the program clock; -1 while none is.
  platform::Millis nextTickAt() const { return nextTickAt_; }

 private:
  platform::Millis now() const;
  // The poll instant that gives the next tick, or none.
  void schedule();
  void onPoll();

  platform::Loop* loop_;
  std::shared_ptr<platform::ScopeState> owner_;
  std::uint64_t registration_ = 0;
  // An instant of the poll grid: the creation, or the last poll that ran.
  platform::Millis pollOrigin_ = 0;
  platform::Millis nextTickAt_ = -1;
  platform::TimerHandle due_;
  // Changes at every start and stop, so a tick handler that restarts or stops the source ends the ticks
  // still owed by the poll that raised it.
  std::uint64_t generation_ = 0;
  bool destroyed_ = false;
};

}  // namespace app
