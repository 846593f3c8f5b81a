#pragma once

#include <any>

namespace platform {
class EventDispatcher;
}

namespace app {

// The one way the module raises its events (names in app/event/Events.h): a data event from `from`, bubbling
// up the display tree unless it is a controller's notice to its one listener.
void raise(platform::EventDispatcher& from, const char* type, std::any data = {}, bool bubbles = true);

}  // namespace app
