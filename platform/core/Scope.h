#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"
#include "platform/core/ScopeState.h"
#include "platform/core/ScopeToken.h"

namespace platform {

// The owner of everything that can run code later on someone's behalf: listeners, delayed calls, timers,
// tweens, sockets, web requests, sounds, loads. dispose() cancels all of them, in registration order;
// the destructor disposes. A completion that arrives later checks token() and does nothing.
// dispose() may run inside a handler of a thing it cancels.
class Scope {
 public:
  Scope();
  // A child scope is disposed with its parent (and counted in the parent's liveCount()).
  explicit Scope(Scope& parent);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  void dispose();
  bool isDisposed() const { return state_->disposed(); }
  ScopeToken token() const { return ScopeToken(state_); }
  // fn wrapped so that it does nothing once this scope is disposed.
  template <class F>
  auto guard(F fn) const {
    return token().guard(std::move(fn));
  }

  // Registrations still able to run code (child scopes included). A module is unloaded only at 0.
  std::size_t liveCount() const { return state_->liveCount(); }

  // For other areas: register something cancellable. `alive` (optional) tells whether it still can run
  // code; without it the registration counts until remove(). On a disposed scope `cancel` runs at once
  // and 0 is returned.
  RegistrationId add(std::function<void()> cancel, std::function<bool()> alive = {});
  // The thing ended by itself: forget it without cancelling.
  bool remove(RegistrationId id) { return state_->remove(id); }

  // A listener removed when the scope is disposed.
  ListenerId listen(const std::shared_ptr<EventDispatcher>& source, const std::string& type, EventHandler handler);
  template <class T, class E>
  ListenerId listen(const std::shared_ptr<EventDispatcher>& source, const std::string& type, T* obj,
                    void (T::*fn)(E&)) {
    if (!source || isDisposed()) return 0;
    // Registered already (through this scope or not): it stays as it is.
    if (const ListenerId existing = source->findListener(type, ListenerKey::member(obj, fn))) return existing;
    const ListenerId id = source->listen(type, obj, fn);
    trackListener(source, id);
    return id;
  }

  // A delayed call cancelled when the scope is disposed; it leaves the scope when it has run.
  TimerId callLater(Loop& loop, Millis delay, std::function<void()> fn);
  // A posted call that does nothing if the scope is disposed before it runs; until it runs it counts in
  // liveCount(), and dispose destroys it at once.
  void post(Loop& loop, std::function<void()> fn);

  const std::shared_ptr<ScopeState>& state() const { return state_; }

 private:
  void trackListener(const std::shared_ptr<EventDispatcher>& source, ListenerId id);

  std::shared_ptr<ScopeState> state_;
};

}  // namespace platform
