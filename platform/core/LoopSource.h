#pragma once

#include "platform/core/Clock.h"

namespace platform {

// A source of outside work that the loop drives: sockets (asio), web requests (curl multi), window input.
// Everything runs on the loop thread: poll() delivers what is ready and never blocks.
class LoopSource {
 public:
  virtual ~LoopSource() = default;
  // Called once per loop step, before posted callbacks and timers.
  virtual void poll() = 0;
  // True while poll() has work to deliver now; the loop then does not sleep.
  virtual bool hasPendingWork() const { return false; }
  // The longest the loop may sleep before this source must be polled again (for example a socket
  // source's poll interval or curl's time-out); a negative value sets no limit.
  virtual Millis maxWait() const { return -1; }
};

// How the loop sleeps when nothing is due. The window layer waits for input (SDL_WaitEventTimeout);
// the default sleeps. wait() may return early; the loop then simply looks again.
class LoopWaiter {
 public:
  virtual ~LoopWaiter() = default;
  // timeout: milliseconds, or negative when nothing at all is scheduled.
  virtual void wait(Millis timeout) = 0;
};

}  // namespace platform
