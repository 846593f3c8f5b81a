#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/ScopeState.h"
#include "platform/core/Tween.h"

namespace platform {

class Scope;

// Moves numeric properties over time on the loop's frame ticks. Start values are read when a tween's delay
// has passed; each tick sets every property to from + (to - from) * ease(elapsed / duration), and the
// tick at or after the end sets the end values and then calls onComplete.
// A tween keeps running whatever happens to its target in a display tree; it ends when killed, when its
// owning scope is disposed, or when its target has been destroyed (then silently).
class Tweener {
 public:
  explicit Tweener(Loop& loop);
  ~Tweener();
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  // target: what the tween moves (held weakly; the key of killTweensOf); may be null.
  TweenId to(const std::shared_ptr<void>& target, std::vector<TweenProperty> properties, TweenOptions options,
             Scope* owner = nullptr);
  bool kill(TweenId id);
  // Kills every tween of this target (compared by ownership, so any pointer type to it will do).
  std::size_t killTweensOf(const std::shared_ptr<void>& target);
  bool isTweening(const std::shared_ptr<void>& target) const;
  bool isActive(TweenId id) const;
  std::size_t activeCount() const;
  // Tweens running in this process, across every tweener: the automation script's `settle` waits for 0.
  static std::size_t activeAnywhere();

  // Brings every tween to the loop's current time; the frame tick calls it.
  void step();

 private:
  struct Active {
    TweenId id;
    std::weak_ptr<void> target;
    bool hasTarget;
    std::vector<TweenProperty> properties;
    std::vector<double> from;
    TweenOptions options;
    Millis startAt;
    bool started = false;
    bool killed = false;
    std::weak_ptr<ScopeState> scope;
    RegistrationId reg = 0;
  };
  static bool sameTarget(const std::weak_ptr<void>& a, const std::shared_ptr<void>& b);
  void end(Active& a);
  void advanceOne(Active& a, Millis now);
  void updateHook();
  void compact();

  Loop& loop_;
  std::weak_ptr<Loop*> loopAlive_;
  std::shared_ptr<Tweener*> alive_;
  std::vector<std::unique_ptr<Active>> tweens_;
  TweenId nextId_ = 1;
  FrameHookId hook_ = 0;
  int stepping_ = 0;
  static std::atomic<std::size_t> anywhere_;
};

}  // namespace platform
