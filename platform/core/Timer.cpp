/*
 * Runs a timer as a chain of single delayed loop calls, each tick booking the next before handlers
 * hear of it. The booked call's id doubles as the running flag. Stopping, restarting and retiming
 * therefore all work by cancelling or replacing that one call.
 */
#include "platform/core/Timer.h"

#include <algorithm>

#include "platform/core/Scope.h"
#include "platform/core/TimerEvent.h"

namespace platform {

std::shared_ptr<Timer> Timer::create(Loop& loop, Millis delay, int repeatCount) {
  return std::make_shared<Timer>(Key{}, loop, delay, repeatCount);
}

Timer::Timer(Key, Loop& loop, Millis delay, int repeatCount)
    : loop_(loop.weak()), delay_(std::max<Millis>(delay, 1)), repeat_(std::max(repeatCount, 0)) {}

Timer::~Timer() { stop(); }

void Timer::schedule() {
  auto l = loop_.lock();
  if (!l) return;
  std::weak_ptr<Timer> self = std::static_pointer_cast<Timer>(shared_from_this());
  tick_ = (*l)->callLater(delay_, [self] {
    if (auto t = self.lock()) t->onTick();
  });
}

void Timer::start() {
  if (running()) return;
  // A finished count begins again: at 3 of 3 the count returns to 0, while a timer paused at 2 of
  // 3 has one tick left.
  if (repeat_ > 0 && count_ >= repeat_) count_ = 0;
  schedule();
}

void Timer::stop() {
  if (tick_ == 0) return;
  if (auto l = loop_.lock()) (*l)->cancel(tick_);
  tick_ = 0;
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::setDelay(Millis delay) {
  delay_ = std::max<Millis>(delay, 1);
  if (running()) {
    stop();
    schedule();
  }
}

void Timer::setRepeatCount(int count) {
  repeat_ = std::max(count, 0);
  if (running() && repeat_ > 0 && count_ >= repeat_) stop();
}

void Timer::onTick() {
  // The fired call's id is cleared first, so on the last tick running() is already false when
  // handlers run, and a handler's start() takes effect.
  tick_ = 0;
  ++count_;
  const bool last = repeat_ > 0 && count_ >= repeat_;
  if (!last) schedule();
  TimerEvent tick(TimerEvent::TIMER);
  dispatchEvent(tick);
  // A handler that reset or restarted the timer cancelled the completion.
  if (last && !running() && count_ >= repeat_ && repeat_ > 0) {
    TimerEvent done(TimerEvent::TIMER_COMPLETE);
    dispatchEvent(done);
  }
}

void Timer::ownBy(Scope& scope) {
  std::weak_ptr<Timer> self = std::static_pointer_cast<Timer>(shared_from_this());
  scope.add(
      [self] {
        if (auto t = self.lock()) t->stop();
      },
      [self] {
        auto t = self.lock();
        return t && t->running();
      });
}

}  // namespace platform
