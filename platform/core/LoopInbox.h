#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// The one way into the loop from another thread (the audio thread, a resolver thread, a library's worker):
// post() and wake() are safe from any thread and end the loop's wait at once. Posted calls run on the loop
// thread at its next step; calls posted after the loop ended are dropped where they were posted.
class LoopInbox {
 public:
  LoopInbox();
  ~LoopInbox();
  LoopInbox(const LoopInbox&) = delete;
  LoopInbox& operator=(const LoopInbox&) = delete;

  void post(std::function<void()> fn);
  // Only ends the wait, so that the loop's sources look again; takes no lock and allocates nothing (safe in
  // an audio callback).
  void wake() const;

  // The loop's side.
  int descriptor() const { return fd_; }
  // Empties the wake-up and hands over the calls posted so far.
  void take(std::vector<std::function<void()>>& into);
  // From now on post() drops its call.
  void close();

 private:
  int fd_;
  std::mutex mutex_;
  std::vector<std::function<void()>> calls_;
  bool open_ = true;
};

}  // namespace platform
