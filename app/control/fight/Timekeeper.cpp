/*
 * Turns elapsed loop time into evenly counted ticks, waking the loop only when one is due.
 * startTicking resets the books and calls schedule, which sets one delayed call to onPoll; onPoll
 * settles the elapsed time, raises the ticks owed and calls schedule again. The accumulator, its
 * last reading and the poll origin are shared by both, so schedule can predict exactly what onPoll
 * will find. The generation counter tells a running onPoll that a handler has stopped or restarted
 * it.
 */
#include "app/control/fight/Timekeeper.h"

#include <algorithm>
#include <chrono>

#include "app/event/TimekeeperEvent.h"
#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/core/ScopeState.h"

namespace app {

std::shared_ptr<Timekeeper> Timekeeper::create(platform::Loop* loop, platform::Scope& owner) {
  auto keeper = std::make_shared<Timekeeper>(Key{}, loop, owner);
  // The owner's callbacks hold only a weak reference, so being registered does not keep the keeper
  // alive.
  std::weak_ptr<Timekeeper> weak = keeper;
  keeper->registration_ = owner.add(
      [weak] {
        if (const auto k = weak.lock()) {
          k->destroy();
        }
      },
      [weak] {
        const auto k = weak.lock();
        return k && !k->destroyed_;
      });
  // A registration of 0 means the owner did not take the keeper on; marked destroyed, it ignores
  // startTicking.
  if (keeper->registration_ == 0) {
    keeper->destroyed_ = true;
  }
  return keeper;
}

Timekeeper::Timekeeper(Key, platform::Loop* loop, platform::Scope& owner) : loop_(loop), owner_(owner.state()) {
  regulatorCache = now();
  pollOrigin_ = regulatorCache;
}

Timekeeper::~Timekeeper() { destroy(); }

platform::Millis Timekeeper::now() const { return loop_ ? loop_->now() : 0; }

void Timekeeper::setTickFrequency(int frequency) {
  tickFrequency = std::max(frequency, 1);
  if (isTicking) {
    schedule();
  }
}

void Timekeeper::setRealTimeValue() {
  using namespace std::chrono;
  time = static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void Timekeeper::setRealTimeTick() {
  tickDuration = 1000;
  setTickFrequency(1000);
}

void Timekeeper::startTicking() {
  if (destroyed_) {
    return;
  }
  ++generation_;
  regulatorAcc = 0;
  regulatorCache = now();
  isTicking = true;
  schedule();
}

void Timekeeper::stopTicking() {
  ++generation_;
  regulatorAcc = 0;
  regulatorCache = now();
  isTicking = false;
  due_.cancel();
  nextTickAt_ = -1;
}

void Timekeeper::destroy() {
  if (destroyed_) {
    return;
  }
  // Set before the clean-up, so a second call, such as the destructor's after an explicit destroy,
  // returns at once.
  destroyed_ = true;
  stopTicking();
  removeAllEventListeners();
  if (registration_ != 0) {
    owner_->remove(registration_);
    registration_ = 0;
  }
}

void Timekeeper::schedule() {
  due_.cancel();
  nextTickAt_ = -1;
  if (!loop_ || destroyed_ || !isTicking) {
    return;
  }
  // A poll at p gives a tick when regulatorAcc + (p - regulatorCache) > tickFrequency; the polls stand
  // POLL_MS apart from pollOrigin_, and only one after now can still come.
  const platform::Millis current = now();
  const platform::Millis threshold = regulatorCache - regulatorAcc + tickFrequency;
  const platform::Millis after = std::max(current, threshold);
  // The division rounds down and 1 is added, giving the first poll strictly after that instant.
  // With origin 0, nothing accumulated and frequency 1000, the threshold is 1000 and 1000 / 50 + 1
  // = 21 polls, so the wake-up is at 1050.
  const platform::Millis polls = (after - pollOrigin_) / POLL_MS + 1;
  nextTickAt_ = pollOrigin_ + polls * POLL_MS;
  std::weak_ptr<Timekeeper> weak = std::static_pointer_cast<Timekeeper>(shared_from_this());
  due_ = loop_->delay(nextTickAt_ - current, [weak] {
    if (const auto k = weak.lock()) {
      k->onPoll();
    }
  });
}

void Timekeeper::onPoll() {
  nextTickAt_ = -1;
  const platform::Millis current = now();
  // A poll that comes late (the loop stalled) is where the next 50 ms start from.
  pollOrigin_ = current;
  regulatorAcc += current - regulatorCache;
  regulatorCache = current;
  if (regulatorAcc > tickFrequency && isTicking) {
    // A poll at 3100 after a start at 0 owes 3 ticks at frequency 1000, and 100 stays in the
    // accumulator for the next one.
    const std::int64_t ticks = regulatorAcc / tickFrequency;
    const std::uint64_t generation = generation_;
    // Keeps the object alive through the loop, since a handler may release the last outside
    // reference.
    auto self = std::static_pointer_cast<Timekeeper>(shared_from_this());
    for (std::int64_t i = 0; i < ticks && generation == generation_ && !destroyed_; ++i) {
      regulatorAcc -= tickFrequency;
      time += tickDuration;
      TimekeeperEvent tick(TimekeeperEvent::CHANGE, time);
      dispatchEvent(tick);
    }
    // The stop or restart has already set or cancelled the wake-up and reset the books, so this
    // pass must not schedule on top of it.
    if (generation != generation_) {
      return;
    }
  }
  schedule();
}

}  // namespace app
