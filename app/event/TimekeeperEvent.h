#pragma once

#include <memory>

#include "platform/core/Event.h"

namespace app {

// One tick of a Timekeeper, with the clock value after it.
class TimekeeperEvent : public platform::Event {
 public:
  static constexpr const char* CHANGE = "change";

  explicit TimekeeperEvent(const char* type, double clockValue = 0) : Event(type, true), time(clockValue) {}

  double time;

  std::unique_ptr<platform::Event> clone() const override { return std::make_unique<TimekeeperEvent>(*this); }
};

}  // namespace app
