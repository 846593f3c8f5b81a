#include "platform/core/Loop.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/LoopInbox.h"
#include "platform/core/ManualClock.h"
#include "platform/core/TimerHandle.h"

namespace platform {

namespace {

// Live loops of this thread, newest last (tests make one per case; loops may end in any order).
thread_local std::vector<Loop*> liveLoops;

// Instants at which work may keep falling due before advance() gives up (a call that reposts itself).
constexpr int kSettleLimit = 100000;

bool heapAfter(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.id > b.id; }

}  // namespace

Loop::Loop(Clock& clock)
    : clock_(clock),
      alive_(std::make_shared<Loop*>(this)),
      frameOrigin_(clock.now()),
      inbox_(std::make_shared<LoopInbox>()) {
  liveLoops.push_back(this);
  inboxWatch_ = reactor_.watch(inbox_->descriptor(), io::kReadable, [this](unsigned) { takeInbox(); });
}

Loop::~Loop() {
  alive_.reset();
  inbox_->close();
  std::erase(liveLoops, this);
  // Callbacks dropped here may cancel other calls of this loop: empty the tables before they go.
  auto timers = std::move(timers_);
  timers_.clear();
  auto posted = std::move(posted_);
  posted_.clear();
  auto hooks = std::move(hooks_);
  hooks_.clear();
  timers.clear();
  posted.clear();
  hooks.clear();
  releases_.clear();
}

Loop* Loop::current() { return liveLoops.empty() ? nullptr : liveLoops.back(); }

void Loop::post(std::function<void()> fn) {
  if (fn) posted_.push_back(std::move(fn));
}

TimerId Loop::callLater(Millis delay, std::function<void()> fn) {
  if (!fn) return 0;
  const TimerId id = nextId_++;
  const Millis due = now() + std::max<Millis>(delay, 0);
  timers_.emplace(id, Pending{due, std::move(fn)});
  heap_.push_back({due, id});
  std::push_heap(heap_.begin(), heap_.end(), [](const HeapItem& a, const HeapItem& b) { return heapAfter(a, b); });
  return id;
}

TimerHandle Loop::delay(Millis delay, std::function<void()> fn) {
  return TimerHandle(*this, callLater(delay, std::move(fn)));
}

bool Loop::cancel(TimerId id) { return timers_.erase(id) > 0; }

bool Loop::isPending(TimerId id) const { return timers_.count(id) > 0; }

void Loop::pruneHeap() const {
  while (!heap_.empty() && timers_.count(heap_.front().id) == 0) {
    std::pop_heap(heap_.begin(), heap_.end(), [](const HeapItem& a, const HeapItem& b) { return heapAfter(a, b); });
    heap_.pop_back();
  }
}

FrameHookId Loop::addFrameHook(std::function<void()> fn) {
  if (!fn) return 0;
  anchorFrames();
  const FrameHookId id = nextId_++;
  hooks_.push_back({id, std::make_shared<std::function<void()>>(std::move(fn))});
  return id;
}

bool Loop::removeFrameHook(FrameHookId id) {
  for (FrameHook& h : hooks_) {
    if (h.id == id && h.fn) {
      h.fn.reset();
      hooksRemoved_ = true;
      if (inFrame_ == 0) {
        std::erase_if(hooks_, [](const FrameHook& x) { return !x.fn; });
        hooksRemoved_ = false;
      }
      return true;
    }
  }
  return false;
}

void Loop::setFrameRate(int fps) {
  if (fps <= 0 || fps == fps_) return;
  // Re-anchor the grid so the next tick keeps its place in time.
  frameOrigin_ = now();
  lastFrameIndex_ = -1;
  fps_ = fps;
}

Millis Loop::frameTime(std::int64_t index) const { return frameOrigin_ + index * 1000 / fps_; }

std::int64_t Loop::firstFrameIndexAtOrAfter(Millis t) const {
  const Millis since = t - frameOrigin_;
  if (since <= 0) return 0;
  return (since * fps_ + 999) / 1000;
}

void Loop::anchorFrames() {
  // Frames sit on a fixed grid; after an idle spell the next one is the first grid point from now on.
  if (!framesWanted()) lastFrameIndex_ = firstFrameIndexAtOrAfter(now()) - 1;
}

void Loop::requestFrame() {
  anchorFrames();
  frameRequested_ = true;
}

Millis Loop::nextFrameDue() const {
  // A tick found late (the loop woke after its grid point) is due at once; runFrame() then moves the grid
  // past the points already missed.
  return frameTime(lastFrameIndex_ + 1);
}

void Loop::addSource(LoopSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void Loop::removeSource(LoopSource& source) { std::erase(sources_, &source); }

WatchId Loop::watch(int fd, unsigned events, std::function<void(unsigned)> onReady) {
  return reactor_.watch(fd, events, std::move(onReady));
}

bool Loop::changeWatch(WatchId id, unsigned events) { return reactor_.change(id, events); }

bool Loop::unwatch(WatchId id) { return id != inboxWatch_ && reactor_.unwatch(id); }

void Loop::waitForIo(Millis timeout) { reactor_.wait(timeout); }

void Loop::takeInbox() { inbox_->take(posted_); }

void Loop::releaseLater(std::shared_ptr<void> p) {
  if (p) releases_.push_back(std::move(p));
}

void Loop::step() {
  releasing_.swap(releases_);
  releasing_.clear();
  reactor_.dispatch();
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    LoopSource* s = sources_[i];
    callGuarded("loop: a source", [s] { s->poll(); });
  }
  runPosted();
  runTimers();
  runFrame();
}

void Loop::runPosted() {
  if (posted_.empty()) return;
  running_.swap(posted_);
  // Each call is destroyed as soon as it has run: a later call in the batch may unload the code of an
  // earlier one (a module).
  for (auto& slot : running_) {
    std::function<void()> fn = std::move(slot);
    callGuarded("loop: a posted call", fn);
  }
  running_.clear();
}

void Loop::runTimers() {
  const TimerId passEnd = nextId_;
  const Millis t = now();
  const auto after = [](const HeapItem& a, const HeapItem& b) { return heapAfter(a, b); };
  // Calls scheduled during this pass have ids from passEnd on: they wait for the next step.
  std::vector<HeapItem> deferred;
  while (true) {
    pruneHeap();
    if (heap_.empty() || heap_.front().due > t) break;
    HeapItem top = heap_.front();
    std::pop_heap(heap_.begin(), heap_.end(), after);
    heap_.pop_back();
    if (top.id >= passEnd) {
      deferred.push_back(top);
      continue;
    }
    auto it = timers_.find(top.id);
    std::function<void()> fn = std::move(it->second.fn);
    timers_.erase(it);
    callGuarded("loop: a delayed call", fn);
  }
  for (const HeapItem& h : deferred) {
    heap_.push_back(h);
    std::push_heap(heap_.begin(), heap_.end(), after);
  }
}

void Loop::runFrame() {
  if (!framesWanted()) return;
  const Millis t = now();
  if (t < nextFrameDue()) return;
  frameRequested_ = false;
  // A late tick runs once: the grid moves on to the last point already passed.
  lastFrameIndex_ = std::max(lastFrameIndex_ + 1, firstFrameIndexAtOrAfter(t + 1) - 1);
  ++frames_;
  const FrameHookId last = nextId_ - 1;
  ++inFrame_;
  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].id > last || !hooks_[i].fn) continue;
    std::shared_ptr<std::function<void()>> fn = hooks_[i].fn;
    callGuarded("loop: a frame hook", *fn);
  }
  --inFrame_;
  if (hooksRemoved_ && inFrame_ == 0) {
    std::erase_if(hooks_, [](const FrameHook& x) { return !x.fn; });
    hooksRemoved_ = false;
  }
}

std::optional<Millis> Loop::nextDeadline() const {
  std::optional<Millis> best;
  pruneHeap();
  if (!heap_.empty()) best = heap_.front().due;
  if (framesWanted()) {
    const Millis f = nextFrameDue();
    if (!best || f < *best) best = f;
  }
  return best;
}

bool Loop::workDueNow() const {
  if (!posted_.empty() || !releases_.empty()) return true;
  for (const LoopSource* s : sources_) {
    if (s->hasPendingWork()) return true;
  }
  const auto d = nextDeadline();
  return d && *d <= now();
}

Millis Loop::timeUntilNextWork() const {
  if (workDueNow()) return 0;
  Millis wait = -1;
  if (const auto d = nextDeadline()) wait = std::max<Millis>(*d - now(), 0);
  for (const LoopSource* s : sources_) {
    const Millis m = s->maxWait();
    if (m >= 0 && (wait < 0 || m < wait)) wait = m;
  }
  return wait;
}

int Loop::run() {
  // A quit() made before run() (a script's first line) is kept: run() then returns at once.
  while (!quit_) {
    step();
    if (quit_) break;
    const Millis wait = timeUntilNextWork();
    if (wait == 0) continue;
    if (waiter_) {
      waiter_->wait(wait);
    } else {
      waitForIo(wait);
    }
  }
  return exitCode_;
}

void Loop::quit(int code) {
  quit_ = true;
  exitCode_ = code;
}

bool Loop::settle() {
  int n = 0;
  do {
    step();
  } while (workDueNow() && ++n < kSettleLimit);
  if (n < kSettleLimit) return true;
  diag("loop: work keeps falling due at one instant; gave up waiting for it to end");
  return false;
}

void Loop::advance(Millis ms) {
  auto* manual = dynamic_cast<ManualClock*>(&clock_);
  if (!manual) throw std::logic_error("Loop::advance needs a ManualClock");
  const Millis target = now() + std::max<Millis>(ms, 0);
  while (true) {
    if (!settle()) return;
    const auto next = nextDeadline();
    if (!next || *next > target) break;
    manual->set(*next);
  }
  manual->set(target);
  settle();
}

}  // namespace platform
