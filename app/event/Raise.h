#pragma once

#include <any>

#include "app/event/HasDataEvent.h"
#include "platform/core/EventDispatcher.h"

namespace app {

// The one way the module raises its events (names in app/event/Events.h): a data event from `from`, bubbling
// up the display tree unless it is a controller's notice to its one listener. Inline, so that each program
// makes its events with its own copy of the event class.
inline void raise(platform::EventDispatcher& from, const char* type, std::any data = {}, bool bubbles = true) {
  HasDataEvent event(type, std::move(data), bubbles);
  from.dispatchEvent(event);
}

}  // namespace app
