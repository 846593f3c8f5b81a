/*
 * Passes each record to the listener, stores it under the mutex and then wakes all waiters, so
 * that waitUntil tests its condition again. Readers get copies made under the same mutex, which
 * stay valid while recording goes on.
 */
#include "tools/peer/Recorder.h"

namespace peer {

void Recorder::packet(RecordedPacket p) {
  // Runs before the move below empties p, and outside the lock, so a slow listener does not hold
  // up readers.
  if (listener_) listener_->packet(p);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    (p.fromClient ? state_.received : state_.sent).push_back(std::move(p));
  }
  changed_.notify_all();
}

void Recorder::webCall(WebCall call) {
  if (listener_) listener_->webCall(call);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    state_.webCalls.push_back(std::move(call));
  }
  changed_.notify_all();
}

void Recorder::event(LinkEvent e) {
  if (listener_) listener_->event(e);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    state_.events.push_back(e);
  }
  changed_.notify_all();
}

Recorder::State Recorder::snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_;
}

std::vector<RecordedPacket> Recorder::received(Link link) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<RecordedPacket> out;
  for (const RecordedPacket& p : state_.received) {
    if (p.link == link) out.push_back(p);
  }
  return out;
}

std::vector<WebCall> Recorder::webCalls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_.webCalls;
}

void Recorder::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so that a waiter cannot miss it between testing the flag and going to
    // sleep.
    stopped_ = true;
  }
  changed_.notify_all();
}

}  // namespace peer
