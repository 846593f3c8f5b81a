#include "platform/core/Log.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace platform {
namespace {

constexpr Millis kWindowMs = 1000;
// A line longer than this is cut: a peer's text inside a line must not make it huge.
constexpr std::size_t kMaxLineBytes = 4096;

// Never destroyed, as the limiter: lines may still come at exit.
std::mutex& sinkMutex() {
  static auto* m = new std::mutex;
  return *m;
}

DiagSink& sink() {
  static auto* s = new DiagSink;
  return *s;
}

void write(std::string_view line) {
  // One write per line so lines from one run never interleave mid-line.
  std::string out;
  out.reserve(std::min(line.size(), kMaxLineBytes) + 1);
  for (char c : line.substr(0, kMaxLineBytes)) out.push_back(c == '\n' ? ' ' : c);
  out.push_back('\n');
  const std::lock_guard<std::mutex> lock(sinkMutex());
  if (sink()) {
    sink()(out);
    return;
  }
  // A failed write to stderr has nowhere left to be reported.
  (void)std::fwrite(out.data(), 1, out.size(), stderr);
}

const Clock* testClock = nullptr;

Millis now() {
  if (testClock != nullptr) return testClock->now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Place {
  // A copy: the caller's text may be gone by the time the place is reported (a module unloaded before exit).
  std::string file;
  int line = 0;
  Millis windowStart = 0;
  int written = 0;
  std::int64_t leftOut = 0;
};

std::string_view baseName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

class Limiter {
 public:
  // What was left out since the last report, said once more when the program ends.
  void reportAll() {
    std::lock_guard lock(mutex_);
    for (auto& [key, place] : places_) report(place);
  }

  void diag(std::string_view line, const char* file, int where) {
    std::lock_guard lock(mutex_);
    const Millis at = now();
    if (pending_ > 0 && (at - lastSweep_ >= kWindowMs || at < lastSweep_)) sweep(at);
    const auto key = (reinterpret_cast<std::uintptr_t>(file) << 20) ^ static_cast<std::uintptr_t>(where);
    Place& place = places_[key];
    if (place.line != where || place.file.empty()) {
      place.file = file != nullptr ? file : "";
      place.line = where;
    }
    // A window ends after a second, or when time goes back (a test's new clock).
    if (at - place.windowStart >= kWindowMs || at < place.windowStart) {
      report(place);
      place.windowStart = at;
      place.written = 0;
    }
    if (place.written < kDiagLinesPerSecond) {
      ++place.written;
      write(line);
      return;
    }
    if (place.leftOut++ == 0) ++pending_;
  }

 private:
  void report(Place& place) {
    if (place.leftOut == 0) return;
    write("diagnostics: " + std::to_string(place.leftOut) + " more lines from " + std::string(baseName(place.file)) +
          ":" + std::to_string(place.line) + " left out");
    place.leftOut = 0;
    --pending_;
  }

  void sweep(Millis at) {
    lastSweep_ = at;
    for (auto& [key, place] : places_) {
      if (place.leftOut > 0 && (at - place.windowStart >= kWindowMs || at < place.windowStart)) report(place);
    }
  }

  std::mutex mutex_;
  std::unordered_map<std::uintptr_t, Place> places_;
  int pending_ = 0;
  Millis lastSweep_ = 0;
};

Limiter& limiter() {
  // Never destroyed: objects that end after it at exit may still write a line.
  static Limiter* instance = [] {
    auto* made = new Limiter;
    std::atexit([] { limiter().reportAll(); });
    return made;
  }();
  return *instance;
}

}  // namespace

void diag(std::string_view line, const char* file, int where) { limiter().diag(line, file, where); }

DiagSink setDiagSink(DiagSink replacement) {
  const std::lock_guard<std::mutex> lock(sinkMutex());
  return std::exchange(sink(), std::move(replacement));
}

void setDiagClock(const Clock* clock) { testClock = clock; }

}  // namespace platform
