#pragma once

#include <sys/epoll.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"

namespace platform {

using WatchId = std::uint64_t;  // 0 is never an id

// What a descriptor is watched for, and what it was found to be.
namespace io {
inline constexpr unsigned kReadable = 1;
inline constexpr unsigned kWritable = 2;
// An error or a hang-up: the next read or write says which.
inline constexpr unsigned kBroken = 4;
}  // namespace io

// The loop's one wait: an epoll set holding every descriptor that something on the loop waits for (sockets,
// curl's sockets, the window system's connection, the wake-up of other threads, quit signals). wait() blocks
// until one is ready or the time-out passes and runs nothing; dispatch() runs the handlers of what is ready.
class Reactor {
 public:
  using Handler = std::function<void(unsigned ready)>;

  Reactor();
  ~Reactor();
  Reactor(const Reactor&) = delete;
  Reactor& operator=(const Reactor&) = delete;

  // The descriptor stays the caller's: unwatch it before closing it. 0 when the descriptor cannot be watched.
  WatchId watch(int fd, unsigned events, Handler onReady);
  bool change(WatchId id, unsigned events);
  bool unwatch(WatchId id);
  std::size_t watchCount() const { return watches_.size(); }

  // timeout in ms; negative waits with no limit. A signal's interruption ends the wait early.
  void wait(Millis timeout);
  // Runs the handler of every descriptor ready now, each once; a handler may watch or unwatch any of them.
  void dispatch();

 private:
  struct Watch {
    int fd;
    unsigned events;
    std::shared_ptr<Handler> handler;
  };

  int epoll_ = -1;
  WatchId nextId_ = 1;
  std::unordered_map<WatchId, Watch> watches_;
  std::vector<epoll_event> ready_;
  std::size_t readyCount_ = 0;
  bool waited_ = false;
};

}  // namespace platform
