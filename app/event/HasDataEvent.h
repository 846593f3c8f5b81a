#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace app {

// The module's data event: a type, a bubbling flag, a cancelable flag and an untyped data record. Each event
// type carries its own record type (app/event/EventData.h); dataAs<T>() yields it, or null for another type.
class HasDataEvent : public platform::Event {
 public:
  explicit HasDataEvent(std::string type, std::any record = {}, bool bubbles = false, bool cancelable = false)
      : Event(std::move(type), bubbles, cancelable), data(std::move(record)) {}

  std::any data;

  template <class T>
  const T* dataAs() const {
    return std::any_cast<T>(&data);
  }
  template <class T>
  T* dataAs() {
    return std::any_cast<T>(&data);
  }

  std::unique_ptr<platform::Event> clone() const override { return std::make_unique<HasDataEvent>(*this); }
};

}  // namespace app
