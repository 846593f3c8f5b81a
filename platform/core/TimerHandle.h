#pragma once

#include <memory>

#include "platform/core/Loop.h"

namespace platform {

// Owns one delayed call: dropping or replacing the handle cancels the call, so `kept_ = loop.delay(...)`
// replaces an earlier delay. Safe to outlive the loop.
class TimerHandle {
 public:
  TimerHandle() = default;
  TimerHandle(Loop& loop, TimerId id) : loop_(loop.weak()), id_(id) {}
  ~TimerHandle() { cancel(); }
  TimerHandle(TimerHandle&& o) noexcept : loop_(std::move(o.loop_)), id_(o.id_) { o.id_ = 0; }
  TimerHandle& operator=(TimerHandle&& o) noexcept {
    if (this != &o) {
      cancel();
      loop_ = std::move(o.loop_);
      id_ = o.id_;
      o.id_ = 0;
    }
    return *this;
  }
  TimerHandle(const TimerHandle&) = delete;
  TimerHandle& operator=(const TimerHandle&) = delete;

  void cancel() {
    if (id_ == 0) return;
    if (auto l = loop_.lock()) (*l)->cancel(id_);
    id_ = 0;
  }
  bool pending() const {
    auto l = loop_.lock();
    return id_ != 0 && l && (*l)->isPending(id_);
  }
  TimerId id() const { return id_; }

 private:
  std::weak_ptr<Loop*> loop_;
  TimerId id_ = 0;
};

}  // namespace platform
