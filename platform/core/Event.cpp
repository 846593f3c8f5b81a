/*
 * Copies events and saves or restores their dispatch fields, which lets one event be dispatched
 * again inside its own dispatch.
 */
#include "platform/core/Event.h"

namespace platform {

std::unique_ptr<Event> Event::clone() const {
  // Built from the constructor arguments, so target and stop flags start clear.
  auto copy = std::make_unique<Event>(type_, bubbles_, cancelable_);
  return copy;
}

Event::DispatchState Event::saveState() const {
  return {target_, currentTarget_, propagationStopped_, immediateStopped_, defaultPrevented_};
}

void Event::restoreState(const DispatchState& s) {
  target_ = s.target;
  currentTarget_ = s.currentTarget;
  propagationStopped_ = s.propagationStopped;
  immediateStopped_ = s.immediateStopped;
  defaultPrevented_ = s.defaultPrevented;
}

}  // namespace platform
