/*
 * Work that may run later is tied to a shared ScopeState, which a queued callback keeps alive even
 * after its Scope is gone. callLater and post register there first, and their callbacks deregister
 * before running the caller's function, so that a finished call no longer counts. Dispatchers are
 * held weakly, so a scope does not prolong their life.
 */
#include "platform/core/Scope.h"

namespace platform {

Scope::Scope() : state_(std::make_shared<ScopeState>()) {}

Scope::Scope(Scope& parent) : Scope() {
  state_->parent = parent.state_;
  state_->inParent = parent.state_->addChild(state_);
}

Scope::~Scope() { dispose(); }

void Scope::dispose() { state_->dispose(); }

RegistrationId Scope::add(std::function<void()> cancel, std::function<bool()> alive) {
  return state_->add(std::move(cancel), std::move(alive));
}

ListenerId Scope::listen(const std::shared_ptr<EventDispatcher>& source, const std::string& type,
                         EventHandler handler) {
  if (!source || isDisposed()) return 0;
  const ListenerId id = source->addEventListener(type, std::move(handler));
  trackListener(source, id);
  return id;
}

void Scope::trackListener(const std::shared_ptr<EventDispatcher>& source, ListenerId id) {
  if (id == 0) return;
  std::weak_ptr<EventDispatcher> weak = source;
  state_->add(
      [weak, id] {
        if (auto d = weak.lock()) d->removeEventListener(id);
      },
      [weak, id] {
        // A listener removed directly at the dispatcher, or gone with it, no longer counts as
        // live.
        auto d = weak.lock();
        return d && d->hasListener(id);
      });
}

TimerId Scope::callLater(Loop& loop, Millis delay, std::function<void()> fn) {
  if (isDisposed() || !fn) return 0;
  // Registered without a cancel action because the callback needs reg, while cancelling needs the
  // timer id that exists only after scheduling; setCancel fills it in below.
  const RegistrationId reg = state_->add(nullptr, {});
  const TimerId id = loop.callLater(delay, [st = state_, reg, fn = std::move(fn)] {
    st->remove(reg);
    if (!st->disposed()) fn();
  });
  state_->setCancel(reg, [weak = loop.weak(), id] {
    if (auto l = weak.lock()) (*l)->cancel(id);
  });
  return id;
}

void Scope::post(Loop& loop, std::function<void()> fn) {
  if (isDisposed() || !fn) return;
  // The call is counted until it runs, and dispose destroys it at once: a posted call may be a module's
  // code, which must be gone from the loop's queue before the module can be unloaded.
  auto slot = std::make_shared<std::function<void()>>(std::move(fn));
  const RegistrationId reg = state_->add([slot] { *slot = nullptr; }, {});
  loop.post([st = state_, reg, slot] {
    st->remove(reg);
    if (st->disposed() || !*slot) return;
    // Moved into a local, so the callable and its captures are destroyed when this run ends, even
    // if it throws.
    const std::function<void()> call = std::move(*slot);
    *slot = nullptr;
    call();
  });
}

}  // namespace platform
