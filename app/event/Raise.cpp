/*
 * The event is a local object, so a listener that needs it after the dispatch must copy it.
 */
#include "app/event/Raise.h"

#include "app/event/HasDataEvent.h"
#include "platform/core/EventDispatcher.h"

namespace app {

void raise(platform::EventDispatcher& from, const char* type, std::any data, bool bubbles) {
  HasDataEvent event(type, std::move(data), bubbles);
  from.dispatchEvent(event);
}

}  // namespace app
