/*
 * Registers listeners and delivers events to them along a chain of dispatchers. A dispatch
 * collects target and ancestors on a per-thread stack, then has each one notify its own listeners
 * until propagation stops. Removal only empties a listener's slot; the slot is erased once no
 * notify is running on that dispatcher, so indexes stay valid while handlers add, remove or
 * dispatch again. Rising listener ids tell a running dispatch which listeners are too new for it.
 */
#include "platform/core/EventDispatcher.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

// Starts at 1 because 0 means "no listener". Ids must keep rising, since dispatchEvent compares
// them to spot newer listeners.
ListenerId nextListenerId = 1;

std::atomic<std::size_t> liveListeners{0};

// Far deeper than any display tree.
constexpr std::size_t kMaxChain = 4096;

// Dispatch chains of every dispatch in progress, innermost last; reused so a dispatch does not allocate.
thread_local std::vector<std::shared_ptr<EventDispatcher>> chainStack;

// Undoes a dispatch's bookkeeping however it ends, a throwing listener included.
struct ChainGuard {
  // Stack size before this dispatch; shrinking back to it releases only the dispatchers this
  // dispatch held.
  std::size_t base;
  ~ChainGuard() { chainStack.resize(base); }
};

}  // namespace

// Removed listeners were already subtracted in markRemoved, so only slots that still have a
// handler count here.
EventDispatcher::~EventDispatcher() {
  liveListeners.fetch_sub(
      static_cast<std::size_t>(
          std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.handler != nullptr; })),
      std::memory_order_relaxed);
}

std::size_t EventDispatcher::liveListenerCount() { return liveListeners.load(std::memory_order_relaxed); }

ListenerId EventDispatcher::addEventListener(const std::string& type, EventHandler handler) {
  return add(type, nullptr, std::move(handler));
}

ListenerId EventDispatcher::addEventListener(const std::string& type, const ListenerKey& key, EventHandler handler) {
  return add(type, &key, std::move(handler));
}

ListenerId EventDispatcher::add(const std::string& type, const ListenerKey* key, EventHandler handler) {
  if (!handler) return 0;
  if (key) {
    // The new handler is dropped and the first one stays in place.
    if (const ListenerId existing = findListener(type, *key)) return existing;
  }
  Listener l;
  l.type = type;
  l.id = nextListenerId++;
  if (key) {
    l.key = *key;
    l.keyed = true;
  }
  l.handler = std::make_shared<EventHandler>(std::move(handler));
  listeners_.push_back(std::move(l));
  liveListeners.fetch_add(1, std::memory_order_relaxed);
  // Read before listenerAdded(), whose override may register or remove listeners and so change
  // what back() is.
  const ListenerId id = listeners_.back().id;
  listenerAdded(type);
  return id;
}

void EventDispatcher::markRemoved(Listener& l) {
  l.handler.reset();
  liveListeners.fetch_sub(1, std::memory_order_relaxed);
  hasRemoved_ = true;
}

// Does nothing until the outermost notify on this dispatcher ends, because erasing would shift the
// slots it is stepping through.
void EventDispatcher::compact() {
  if (dispatching_ > 0 || !hasRemoved_) return;
  std::erase_if(listeners_, [](const Listener& l) { return !l.handler; });
  hasRemoved_ = false;
}

bool EventDispatcher::removeEventListener(ListenerId id) {
  for (Listener& l : listeners_) {
    if (l.handler && l.id == id) {
      markRemoved(l);
      compact();
      return true;
    }
  }
  return false;
}

bool EventDispatcher::removeEventListener(const std::string& type, const ListenerKey& key) {
  for (Listener& l : listeners_) {
    if (l.handler && l.keyed && l.key == key && l.type == type) {
      markRemoved(l);
      compact();
      return true;
    }
  }
  return false;
}

std::size_t EventDispatcher::removeListenersOf(const void* owner) {
  std::size_t n = 0;
  for (Listener& l : listeners_) {
    if (l.handler && l.keyed && l.key.owner() == owner) {
      markRemoved(l);
      ++n;
    }
  }
  // Compacted once after the loop; erasing inside it would invalidate the iteration.
  compact();
  return n;
}

void EventDispatcher::removeAllEventListeners() {
  for (Listener& l : listeners_) {
    if (l.handler) markRemoved(l);
  }
  compact();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const Listener& l) { return l.handler && l.type == type; });
}

ListenerId EventDispatcher::findListener(const std::string& type, const ListenerKey& key) const {
  for (const Listener& l : listeners_) {
    if (l.handler && l.keyed && l.key == key && l.type == type) return l.id;
  }
  return 0;
}

bool EventDispatcher::hasListener(ListenerId id) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.handler && l.id == id; });
}

std::size_t EventDispatcher::listenerCount() const {
  return static_cast<std::size_t>(
      std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.handler != nullptr; }));
}

bool EventDispatcher::dispatchEvent(const std::string& type) {
  Event e(type);
  return dispatchEvent(e);
}

bool EventDispatcher::dispatchEvent(Event& event) {
  const bool nested = event.dispatchDepth_ > 0;
  const Event::DispatchState saved = event.saveState();
  // Starts with clean flags, so an event stopped or prevented earlier is still delivered in this
  // dispatch.
  event.restoreState({this, this, false, false, false});
  ++event.dispatchDepth_;

  // Fixed once for the whole chain: if the next id is 8, lastId is 7, and a listener added
  // meanwhile as 8 is skipped on ancestors too.
  const ListenerId lastId = nextListenerId - 1;
  ChainGuard guard{chainStack.size()};
  // The target first (held, so it may drop itself), then its ancestors as they are now.
  chainStack.push_back(weak_from_this().lock());
  if (event.bubbles()) {
    std::size_t depth = 0;
    for (auto p = bubbleParent(); p; p = p->bubbleParent()) {
      if (++depth > kMaxChain) {
        // Only a parent cycle gets here; dispatch to what was collected rather than hang.
        diag("event \"" + event.type() + "\": the parent chain does not end; bubbling cut short");
        break;
      }
      chainStack.push_back(p);
    }
  }
  // Nested dispatches push above this mark and pop back to it, possibly moving the vector, so the
  // loop below uses indexes.
  const std::size_t end = chainStack.size();

  struct DepthGuard {
    Event& e;
    bool nested;
    Event::DispatchState saved;
    ~DepthGuard() {
      --e.dispatchDepth_;
      if (nested) {
        // A nested dispatch gives the outer one its target and flags back. The outermost keeps the
        // flags, so the caller can still read isDefaultPrevented().
        e.restoreState(saved);
      } else {
        e.target_ = nullptr;
        e.currentTarget_ = nullptr;
      }
    }
  } depth{event, nested, saved};

  for (std::size_t i = guard.base; i < end; ++i) {
    // The first slot is null when no shared_ptr owns this dispatcher, hence `this` for the target.
    EventDispatcher* node = i == guard.base ? this : chainStack[i].get();
    event.currentTarget_ = node;
    node->notify(event, lastId);
    if (event.propagationStopped_) break;
  }
  // Evaluated before DepthGuard restores the outer flags, so a nested call reports its own
  // outcome.
  return !event.defaultPrevented_;
}

void EventDispatcher::notify(Event& event, ListenerId lastId) {
  ++dispatching_;
  struct Done {
    EventDispatcher& d;
    ~Done() {
      --d.dispatching_;
      d.compact();
    }
  } done{*this};
  // Index loop: listeners added meanwhile may grow the vector; they are newer than lastId and skipped.
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    if (listeners_[i].id > lastId || !listeners_[i].handler || listeners_[i].type != event.type()) continue;
    // Holding a copy keeps the handler alive while it runs, even if it removes itself or the
    // vector grows.
    std::shared_ptr<EventHandler> h = listeners_[i].handler;
    (*h)(event);
    if (event.immediateStopped_) break;
  }
}

}  // namespace platform
