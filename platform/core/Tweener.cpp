/*
 * Keeps a list of tweens and moves them from one frame hook, which is installed only while some
 * tween is live. Each step works out a tween's progress from the loop's clock and writes the
 * values through its setters. Ending a tween only marks it as killed; the entry is erased once no
 * step is walking the list, so setters and completion handlers may start or kill tweens in the
 * middle of a step.
 */
#include "platform/core/Tweener.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Guarded.h"
#include "platform/core/Scope.h"

namespace platform {

std::atomic<std::size_t> Tweener::anywhere_{0};

std::size_t Tweener::activeAnywhere() { return anywhere_.load(); }

Tweener::Tweener(Loop& loop) : loop_(loop), loopAlive_(loop.weak()), alive_(std::make_shared<Tweener*>(this)) {}

Tweener::~Tweener() {
  // Dropped first, so a scope's cancel that still holds this mark finds no tweener to call.
  alive_.reset();
  if (hook_ != 0 && !loopAlive_.expired()) loop_.removeFrameHook(hook_);
  for (auto& a : tweens_) {
    if (auto s = a->scope.lock()) s->remove(a->reg);
    if (!a->killed) --anywhere_;
  }
}

bool Tweener::sameTarget(const std::weak_ptr<void>& a, const std::shared_ptr<void>& b) {
  // Neither owner orders before the other exactly when both share one control block, which also
  // holds after the target has expired.
  return !a.owner_before(b) && !b.owner_before(a);
}

TweenId Tweener::to(const std::shared_ptr<void>& target, std::vector<TweenProperty> properties, TweenOptions options,
                    Scope* owner) {
  if (owner && owner->isDisposed()) return 0;
  auto a = std::make_unique<Active>();
  a->id = nextId_++;
  a->target = target;
  a->hasTarget = target != nullptr;
  a->properties = std::move(properties);
  a->options = std::move(options);
  // Seconds become whole milliseconds: a delay of 0.25 starts 250 ms from now, and a negative one
  // counts as none.
  a->startAt = loop_.now() + static_cast<Millis>(std::llround(std::max(a->options.delay, 0.0) * 1000));
  const TweenId id = a->id;
  if (owner) {
    std::weak_ptr<Tweener*> self = alive_;
    a->scope = owner->state();
    a->reg = owner->add(
        [self, id] {
          if (auto t = self.lock()) (*t)->kill(id);
        },
        {});
  }
  tweens_.push_back(std::move(a));
  ++anywhere_;
  updateHook();
  return id;
}

void Tweener::end(Active& a) {
  // A completion handler that throws is ended again by the guard.
  if (a.killed) return;
  // The mark is set before anything else, so the process-wide count drops once per tween however
  // often end() is called.
  a.killed = true;
  --anywhere_;
  if (auto s = a.scope.lock()) s->remove(a.reg);
  a.scope.reset();
}

bool Tweener::kill(TweenId id) {
  for (auto& a : tweens_) {
    if (a->id == id && !a->killed) {
      end(*a);
      compact();
      updateHook();
      return true;
    }
  }
  return false;
}

std::size_t Tweener::killTweensOf(const std::shared_ptr<void>& target) {
  if (!target) return 0;
  std::size_t n = 0;
  for (auto& a : tweens_) {
    if (!a->killed && a->hasTarget && sameTarget(a->target, target)) {
      end(*a);
      ++n;
    }
  }
  compact();
  updateHook();
  return n;
}

bool Tweener::isTweening(const std::shared_ptr<void>& target) const {
  return target && std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& a) {
           return !a->killed && a->hasTarget && sameTarget(a->target, target);
         });
}

bool Tweener::isActive(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& a) { return a->id == id && !a->killed; });
}

std::size_t Tweener::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& a) { return !a->killed; }));
}

void Tweener::advanceOne(Active& a, Millis now) {
  if (a.hasTarget && a.target.expired()) {
    end(a);
    return;
  }
  if (now < a.startAt) return;
  if (!a.started) {
    a.started = true;
    a.from.reserve(a.properties.size());
    for (const TweenProperty& p : a.properties) a.from.push_back(p.get ? p.get() : 0.0);
  }
  const double durationMs = a.options.duration * 1000;
  // Progress comes from the clock, not from counting frames: 500 ms into a 2 s tween it is 0.25,
  // and late frames skip ahead. A zero duration finishes on its first step.
  const double progress = durationMs <= 0 ? 1.0 : std::min(1.0, static_cast<double>(now - a.startAt) / durationMs);
  const Easing ease = a.options.ease ? a.options.ease : ease::quadOut;
  const double eased = progress >= 1.0 ? 1.0 : ease(progress);
  for (std::size_t i = 0; i < a.properties.size(); ++i) {
    const TweenProperty& p = a.properties[i];
    if (p.set) p.set(a.from[i] + (p.to - a.from[i]) * eased);
  }
  if (progress < 1.0) return;
  // Ended before the handler runs, so the handler sees this tween as inactive and can start
  // another on the same target.
  end(a);
  auto done = std::move(a.options.onComplete);
  if (done) done();
}

void Tweener::step() {
  const Millis now = loop_.now();
  ++stepping_;
  // Tweens made during this step start at the next one.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The reference stays valid if a setter starts a tween and the vector grows, because each
    // entry is allocated on its own.
    Active& a = *tweens_[i];
    if (a.killed) continue;
    // A tween that fails is stopped.
    if (!callGuarded("tweener: a tween", [&] { advanceOne(a, now); })) end(a);
  }
  --stepping_;
  compact();
  updateHook();
}

void Tweener::compact() {
  if (stepping_ > 0) return;
  std::erase_if(tweens_, [](const auto& a) { return a->killed; });
}

void Tweener::updateHook() {
  if (loopAlive_.expired()) return;
  const bool wanted = activeCount() > 0;
  if (wanted && hook_ == 0) {
    hook_ = loop_.addFrameHook([this] { step(); });
  } else if (!wanted && hook_ != 0) {
    loop_.removeFrameHook(hook_);
    hook_ = 0;
  }
}

}  // namespace platform
