#pragma once

#include <memory>
#include <utility>

#include "platform/core/ScopeState.h"

namespace platform {

// A cheap weak mark of a scope: an async completion checks alive() and does nothing once the scope is
// disposed. Copy it freely; it keeps no registration alive.
class ScopeToken {
 public:
  ScopeToken() = default;
  explicit ScopeToken(std::shared_ptr<const ScopeState> s) : state_(std::move(s)) {}
  bool alive() const { return state_ && !state_->disposed(); }
  explicit operator bool() const { return alive(); }

  // fn wrapped so that it does nothing once the scope is disposed.
  template <class F>
  auto guard(F fn) const {
    return [token = *this, fn = std::move(fn)](auto&&... args) {
      if (token.alive()) fn(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<const ScopeState> state_;
};

}  // namespace platform
