/*
 * Keeps hooks in the order they were added and calls those matching a symbol and frame. Removal
 * only empties an entry while a run is in progress, because run walks the same vector; compact
 * erases the empty ones once no run is left.
 */
#include "platform/assets/FrameHooks.h"

#include <algorithm>

#include "platform/core/Guarded.h"

namespace platform {

FrameHookId FrameHooks::add(std::string symbol, int frame, FrameHook fn) {
  if (!fn) return 0;
  const FrameHookId id = nextId_++;
  entries_.push_back({id, std::move(symbol), frame, std::make_shared<FrameHook>(std::move(fn))});
  ++live_;
  return id;
}

bool FrameHooks::remove(FrameHookId id) {
  for (Entry& e : entries_) {
    if (e.id != id || !e.fn) continue;
    e.fn.reset();
    --live_;
    compact();
    return true;
  }
  return false;
}

bool FrameHooks::contains(FrameHookId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && e.fn; });
}

void FrameHooks::clear() {
  for (Entry& e : entries_) e.fn.reset();
  live_ = 0;
  compact();
}

void FrameHooks::compact() {
  if (running_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
}

void FrameHooks::run(Timeline& timeline, std::string_view symbol, int frame) {
  if (live_ == 0) return;
  // A depth, not a flag: a hook may move a timeline and so start a run inside this one.
  ++running_;
  // Entries added during the run sit past `count`; removed ones have lost their function.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    if (entries_[i].frame != frame || entries_[i].symbol != symbol || !entries_[i].fn) continue;
    // This copy keeps the function alive if the hook removes itself, and an add may reallocate
    // entries_, so no reference into it is held across the call.
    std::shared_ptr<FrameHook> fn = entries_[i].fn;
    callGuarded("frame hook", [&] { (*fn)(timeline); });
  }
  --running_;
  compact();
}

}  // namespace platform
