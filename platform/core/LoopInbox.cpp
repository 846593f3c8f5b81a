/*
 * Calls cross threads in a mutex-guarded vector while an eventfd counter carries the wake-up,
 * which lets the loop wait for them on a descriptor.
 */
#include "platform/core/LoopInbox.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

LoopInbox::LoopInbox() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

LoopInbox::~LoopInbox() {
  if (fd_ >= 0) ::close(fd_);
}

void LoopInbox::post(std::function<void()> fn) {
  if (!fn) return;
  {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    calls_.push_back(std::move(fn));
  }
  wake();
}

void LoopInbox::wake() const {
  const std::uint64_t one = 1;
  // A full counter (never in practice) already means "awake": the result needs no check.
  [[maybe_unused]] const ssize_t n = ::write(fd_, &one, sizeof one);
}

void LoopInbox::take(std::vector<std::function<void()>>& into) {
  std::uint64_t count = 0;
  // The counter is cleared before the calls are taken: a post landing in between leaves it raised,
  // costing one spare wake-up instead of a call left waiting.
  [[maybe_unused]] const ssize_t n = ::read(fd_, &count, sizeof count);
  std::lock_guard lock(mutex_);
  if (into.empty()) {
    into.swap(calls_);
  } else {
    for (auto& fn : calls_) into.push_back(std::move(fn));
    calls_.clear();
  }
}

void LoopInbox::close() {
  // Declared before the lock, so destroyed after it is released: destructors of captured objects
  // run without the mutex held.
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  open_ = false;
  dropped.swap(calls_);
}

}  // namespace platform
