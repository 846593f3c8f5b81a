#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace platform {

// Raised on a Timer: TIMER at every tick, TIMER_COMPLETE after the last tick of a counted timer.
class TimerEvent : public Event {
 public:
  static constexpr const char* TIMER = "timer";
  static constexpr const char* TIMER_COMPLETE = "timerComplete";

  explicit TimerEvent(std::string type) : Event(std::move(type)) {}
  std::unique_ptr<Event> clone() const override { return std::make_unique<TimerEvent>(type()); }
};

}  // namespace platform
