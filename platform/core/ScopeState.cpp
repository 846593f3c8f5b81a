#include "platform/core/ScopeState.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Guarded.h"

namespace platform {

RegistrationId ScopeState::add(std::function<void()> cancel, std::function<bool()> alive) {
  if (disposed_) {
    if (cancel) cancel();
    return 0;
  }
  if (regs_.size() >= pruneAt_) pruneEnded();
  const RegistrationId id = nextId_++;
  regs_.push_back({id, std::move(cancel), std::move(alive), nullptr});
  return id;
}

RegistrationId ScopeState::addChild(std::shared_ptr<ScopeState> child) {
  if (disposed_) {
    child->dispose();
    return 0;
  }
  const RegistrationId id = nextId_++;
  regs_.push_back({id, nullptr, nullptr, std::move(child)});
  return id;
}

void ScopeState::setCancel(RegistrationId id, std::function<void()> cancel) {
  for (Registration& r : regs_) {
    if (r.id == id) {
      r.cancel = std::move(cancel);
      return;
    }
  }
}

bool ScopeState::remove(RegistrationId id) {
  if (id == 0) return false;
  const auto it = std::find_if(regs_.begin(), regs_.end(), [id](const Registration& r) { return r.id == id; });
  if (it == regs_.end()) return false;
  regs_.erase(it);
  return true;
}

// Registrations that ended without telling the scope (a listener on a dispatcher that is gone) would
// otherwise pile up in a long-lived scope.
void ScopeState::pruneEnded() {
  std::erase_if(regs_, [](const Registration& r) { return !r.child && r.alive && !r.alive(); });
  pruneAt_ = std::max<std::size_t>(32, regs_.size() * 2);
}

void ScopeState::dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (auto p = parent.lock()) p->remove(inParent);
  parent.reset();
  // Cancel in registration order. A cancel may add or remove registrations: they see a disposed scope.
  std::vector<Registration> regs = std::move(regs_);
  regs_.clear();
  for (Registration& r : regs) {
    if (r.child) {
      r.child->dispose();
      continue;
    }
    if (!r.cancel) continue;
    callGuarded("scope: cancelling a registration", r.cancel);
  }
}

std::size_t ScopeState::liveCount() const {
  std::size_t n = 0;
  for (const Registration& r : regs_) {
    if (r.child) {
      n += r.child->liveCount();
    } else if (!r.alive || r.alive()) {
      ++n;
    }
  }
  return n;
}

}  // namespace platform
