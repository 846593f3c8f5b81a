#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/LoopSource.h"
#include "platform/core/Reactor.h"

namespace platform {

class LoopInbox;
class TimerHandle;

using TimerId = std::uint64_t;      // 0 is never an id
using FrameHookId = std::uint64_t;  // 0 is never an id

// The one event loop of a program, on one thread. Every callback (posted call, delayed call, timer, frame
// tick, source notice) runs from here, one after another; a callback that throws is logged in one line and
// the loop goes on.
//
// A step: release what was dropped during the last step, run the handlers of the watched descriptors that
// are ready, poll the sources, run the posted calls (calls from other threads among them), run the delayed
// calls that are due (in time order, ties in the order they were scheduled; one scheduled during the step
// waits for the next step even when already due), then the frame tick if one is due.
//
// Between steps the loop waits in one place: until the nearest deadline, a watched descriptor or a call
// from another thread, whichever comes first; with nothing scheduled it waits without a limit.
class Loop {
 public:
  static constexpr int kDefaultFrameRate = 30;

  explicit Loop(Clock& clock);
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  // The loop made last on this thread and still alive, or null.
  static Loop* current();

  Clock& clock() const { return clock_; }
  Millis now() const { return clock_.now(); }

  // Runs fn at the next step: never inside this call.
  void post(std::function<void()> fn);

  // Runs fn once, delay ms from now (at the next step at the earliest). cancel() stops it.
  TimerId callLater(Millis delay, std::function<void()> fn);
  // The same, with a handle that cancels the call when dropped or replaced.
  [[nodiscard]] TimerHandle delay(Millis delay, std::function<void()> fn);
  // False when the call already ran or was cancelled (harmless).
  bool cancel(TimerId id);
  bool isPending(TimerId id) const;
  std::size_t pendingCount() const { return timers_.size(); }

  // Frame ticks run at a fixed rate while at least one hook is registered, or once after requestFrame().
  // Hooks run in registration order; one added during a tick waits for the next tick.
  FrameHookId addFrameHook(std::function<void()> fn);
  bool removeFrameHook(FrameHookId id);
  void requestFrame();
  void setFrameRate(int fps);
  int frameRate() const { return fps_; }
  // Frame ticks run so far.
  std::uint64_t frameCount() const { return frames_; }

  // The source must outlive its registration.
  void addSource(LoopSource& source);
  void removeSource(LoopSource& source);
  // Null restores the default (waitForIo).
  void setWaiter(LoopWaiter* waiter) { waiter_ = waiter; }

  // Descriptors: the handler runs at a step while the descriptor is ready for what it is watched for (level
  // triggered: read or write until it would block). Unwatch before closing the descriptor; unwatching
  // inside any handler is safe. 0 when it cannot be watched (one diagnostic line).
  WatchId watch(int fd, unsigned events, std::function<void(unsigned ready)> onReady);
  bool changeWatch(WatchId id, unsigned events);
  bool unwatch(WatchId id);
  // For other threads: hand work to this loop, or only wake it.
  const std::shared_ptr<LoopInbox>& inbox() const { return inbox_; }
  // The wait between steps: returns when a watched descriptor is ready, another thread posts or wakes, a
  // signal arrives, or after timeout ms (negative: no limit). Runs nothing; the next step does.
  void waitForIo(Millis timeout);

  // Keeps p alive until the next step: objects disposed inside their own handlers are freed here.
  void releaseLater(std::shared_ptr<void> p);

  // One step (see above).
  void step();
  // The earliest time a delayed call or frame tick falls due, if any.
  std::optional<Millis> nextDeadline() const;
  // How long the loop may sleep now: 0 when work is waiting, negative when nothing is scheduled at all.
  Millis timeUntilNextWork() const;

  // Runs steps, waiting in between, until quit().
  int run();
  void quit(int code = 0);
  bool quitting() const { return quit_; }
  int exitCode() const { return exitCode_; }

  // Tests (the clock must be a ManualClock): moves time forward by ms, stopping at every instant where
  // something falls due and running it; posted calls run too.
  void advance(Millis ms);
  // Tests: runs steps at the current instant until nothing more is due now; false when it had to give up
  // (work that keeps falling due at this instant).
  bool settle();

  // Lets a handle outlive the loop safely: it expires when the loop is destroyed.
  std::weak_ptr<Loop*> weak() const { return alive_; }

 private:
  struct Pending {
    Millis due;
    std::function<void()> fn;
  };
  struct HeapItem {
    Millis due;
    TimerId id;
  };
  struct FrameHook {
    FrameHookId id;
    std::shared_ptr<std::function<void()>> fn;  // null once removed
  };

  bool framesWanted() const { return frameRequested_ || !hooks_.empty(); }
  void anchorFrames();
  Millis frameTime(std::int64_t index) const;
  std::int64_t firstFrameIndexAtOrAfter(Millis t) const;
  Millis nextFrameDue() const;
  bool workDueNow() const;
  void runPosted();
  void takeInbox();
  void runTimers();
  void runFrame();
  void pruneHeap() const;

  Clock& clock_;
  std::shared_ptr<Loop*> alive_;

  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_;
  std::vector<std::shared_ptr<void>> releases_;
  std::vector<std::shared_ptr<void>> releasing_;

  TimerId nextId_ = 1;
  std::unordered_map<TimerId, Pending> timers_;
  mutable std::vector<HeapItem> heap_;

  std::vector<FrameHook> hooks_;
  bool hooksRemoved_ = false;
  int inFrame_ = 0;
  bool frameRequested_ = false;
  int fps_ = kDefaultFrameRate;
  Millis frameOrigin_;
  std::int64_t lastFrameIndex_ = -1;
  std::uint64_t frames_ = 0;

  Reactor reactor_;
  std::shared_ptr<LoopInbox> inbox_;
  WatchId inboxWatch_ = 0;
  std::vector<LoopSource*> sources_;
  LoopWaiter* waiter_ = nullptr;
  bool quit_ = false;
  int exitCode_ = 0;
};

}  // namespace platform
