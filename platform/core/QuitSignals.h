#pragma once

#include <signal.h>

#include <functional>

#include "platform/core/Reactor.h"

namespace platform {

class Loop;

// SIGINT and SIGTERM as a call on the loop: the signal handler only writes the signal's number into a pipe
// that the loop's wait watches, so the program can end as its window's close ends it, at any moment of its
// run. A second signal of a kind, while the first is still being handled, takes its default action (ends the
// process at once). One instance at a time; the destructor puts the earlier actions back.
class QuitSignals {
 public:
  QuitSignals(Loop& loop, std::function<void(int signal)> onSignal);
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  bool active() const { return watch_ != 0; }

 private:
  void drain();

  Loop& loop_;
  std::function<void(int)> onSignal_;
  int pipe_[2] = {-1, -1};
  WatchId watch_ = 0;
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
};

}  // namespace platform
