#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Scope.h"

namespace platform {

// Ties one cancellable thing (a socket, a web client, a sound) to its owner scope for the thing's life:
// registered when made, forgotten when the thing goes first. The scope may go first; the link then holds
// nothing.
class ScopeLink {
 public:
  ScopeLink() = default;
  ScopeLink(Scope& owner, std::function<void()> cancel, std::function<bool()> alive = {})
      : owner_(owner.state()), token_(owner.token()), id_(owner.add(std::move(cancel), std::move(alive))) {}
  ~ScopeLink() { reset(); }
  ScopeLink(ScopeLink&& o) noexcept : owner_(std::move(o.owner_)), token_(std::move(o.token_)), id_(o.id_) {
    o.id_ = 0;
  }
  ScopeLink& operator=(ScopeLink&& o) noexcept {
    if (this != &o) {
      reset();
      owner_ = std::move(o.owner_);
      token_ = std::move(o.token_);
      id_ = o.id_;
      o.id_ = 0;
    }
    return *this;
  }
  ScopeLink(const ScopeLink&) = delete;
  ScopeLink& operator=(const ScopeLink&) = delete;

  // The thing ended by itself: the scope forgets it.
  void reset() {
    if (id_ == 0) return;
    if (auto owner = owner_.lock()) owner->remove(id_);
    id_ = 0;
  }
  // The scope is cancelling it already: nothing to remove.
  void release() { id_ = 0; }

  // False once the owner is disposed (or for an empty link).
  bool ownerAlive() const { return token_.alive(); }
  const ScopeToken& token() const { return token_; }

 private:
  std::weak_ptr<ScopeState> owner_;
  ScopeToken token_;
  RegistrationId id_ = 0;
};

}  // namespace platform
