#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

using RegistrationId = std::uint64_t;  // 0 is never an id

// The shared heart of a Scope: its registrations and its disposed flag. Tokens and completions hold it,
// so it outlives the Scope object; once disposed it holds nothing.
class ScopeState {
 public:
  bool disposed() const { return disposed_; }
  // On a disposed scope the thing is cancelled at once and 0 is returned.
  RegistrationId add(std::function<void()> cancel, std::function<bool()> alive);
  RegistrationId addChild(std::shared_ptr<ScopeState> child);
  void setCancel(RegistrationId id, std::function<void()> cancel);
  bool remove(RegistrationId id);
  void dispose();
  std::size_t liveCount() const;
  // Registrations held, ended ones not yet pruned included.
  std::size_t registrationCount() const { return regs_.size(); }

  // The parent registration of a child scope, forgotten when the child is disposed first.
  std::weak_ptr<ScopeState> parent;
  RegistrationId inParent = 0;

 private:
  struct Registration {
    RegistrationId id;
    std::function<void()> cancel;
    std::function<bool()> alive;  // empty: live until removed
    std::shared_ptr<ScopeState> child;
  };
  void pruneEnded();

  bool disposed_ = false;
  RegistrationId nextId_ = 1;
  std::size_t pruneAt_ = 32;
  std::vector<Registration> regs_;
};

}  // namespace platform
