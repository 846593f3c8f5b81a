#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/ListenerKey.h"
#include "platform/core/Log.h"

namespace platform {

// Ids are unique across all dispatchers of a program; 0 is never an id.
using ListenerId = std::uint64_t;
using EventHandler = std::function<void(Event&)>;

// Something that raises events. Hold it by std::shared_ptr: a dispatch keeps its target and the target's
// ancestors alive until it ends, so a listener may remove or drop any of them.
//
// Dispatch runs the target's listeners in registration order, then, for a bubbling event, those of each
// ancestor given by bubbleParent(), nearest first. The chain is collected before the first listener runs.
// A listener removed during a dispatch does not run later in it; one added during a dispatch does not run
// in it.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
 public:
  EventDispatcher() = default;
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // A plain handler: every call registers a new listener. Keep the id to remove it.
  ListenerId addEventListener(const std::string& type, EventHandler handler);
  // A keyed handler: a second registration of the same key for the same type returns the first one's id.
  ListenerId addEventListener(const std::string& type, const ListenerKey& key, EventHandler handler);

  // obj->fn(event), keyed by (obj, fn). E may be a subclass of Event: an event of another class with this
  // type is skipped with a diagnostic line.
  template <class T, class E>
  ListenerId listen(const std::string& type, T* obj, void (T::*fn)(E&));
  template <class T, class E>
  bool unlisten(const std::string& type, T* obj, void (T::*fn)(E&)) {
    return removeEventListener(type, ListenerKey::member(obj, fn));
  }

  bool removeEventListener(ListenerId id);
  bool removeEventListener(const std::string& type, const ListenerKey& key);
  // Removes every keyed listener whose owner is `owner`; returns how many.
  std::size_t removeListenersOf(const void* owner);
  void removeAllEventListeners();

  bool hasEventListener(const std::string& type) const;
  // The id of the keyed listener for this type, or 0.
  ListenerId findListener(const std::string& type, const ListenerKey& key) const;
  bool hasListener(ListenerId id) const;
  std::size_t listenerCount() const;
  // Listeners registered on every dispatcher of the process, for leak checks (a module's unload: the
  // listeners it added are gone).
  static std::size_t liveListenerCount();

  // Returns false when a listener prevented the default action of a cancelable event.
  // An event forwarded from inside its own dispatch is dispatched on its own and then restored, so the
  // outer dispatch goes on unchanged.
  bool dispatchEvent(Event& event);
  // Dispatches a plain, non-bubbling, non-cancelable event of this type.
  bool dispatchEvent(const std::string& type);

  // The next dispatcher a bubbling event reaches, or null. Display objects return their parent.
  virtual std::shared_ptr<EventDispatcher> bubbleParent() const { return nullptr; }

 protected:
  // Called after a new listener for `type` was registered (not for a repeated keyed one). Display nodes use
  // it to join the frame ticks when they start listening for enter-frame.
  virtual void listenerAdded(const std::string& type) {}

 private:
  struct Listener {
    std::string type;
    ListenerId id = 0;
    ListenerKey key;
    bool keyed = false;
    std::shared_ptr<EventHandler> handler;  // null once removed
  };

  ListenerId add(const std::string& type, const ListenerKey* key, EventHandler handler);
  void markRemoved(Listener& l);
  void compact();
  void notify(Event& event, ListenerId lastId);

  std::vector<Listener> listeners_;
  int dispatching_ = 0;
  bool hasRemoved_ = false;
};

template <class T, class E>
ListenerId EventDispatcher::listen(const std::string& type, T* obj, void (T::*fn)(E&)) {
  static_assert(std::is_base_of_v<Event, E>, "a listener takes an Event or a subclass");
  EventHandler h;
  if constexpr (std::is_same_v<E, Event>) {
    h = [obj, fn](Event& e) { (obj->*fn)(e); };
  } else {
    h = [obj, fn](Event& e) {
      if (auto* typed = dynamic_cast<E*>(&e)) {
        (obj->*fn)(*typed);
      } else {
        diag("event \"" + e.type() + "\" has another class than its listener expects; skipped");
      }
    };
  }
  return addEventListener(type, ListenerKey::member(obj, fn), std::move(h));
}

}  // namespace platform
