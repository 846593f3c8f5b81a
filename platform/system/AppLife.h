#pragma once

#include "platform/core/Loop.h"
#include "platform/core/Scope.h"

#include <functional>

namespace platform {

// The program's life: the back key, the exit, waiting a number of frames.
class AppLife {
 public:
  explicit AppLife(Loop& loop) : loop_(loop) {}
  AppLife(const AppLife&) = delete;
  AppLife& operator=(const AppLife&) = delete;

  // The back key runs `handler` instead of ending the program, until `owner` is disposed or another
  // handler replaces it.
  void setBackKeyHandler(std::function<void()> handler, Scope& owner);
  // The window layer calls this for the back key (Escape on a desktop, AC Back on a device).
  void pressBackKey();

  // Ends the program's loop with `code` once the current callback returns.
  void exit(int code = 0);

  // Runs fn after `frames` frame ticks (at the next step for 0 or fewer); nothing if `owner` is disposed first.
  void afterFrames(int frames, std::function<void()> fn, Scope& owner);

 private:
  Loop& loop_;
  std::function<void()> backKey_;
  ScopeToken backKeyOwner_;
};

}  // namespace platform
