/*
 * Readiness is gathered by epoll and turned into handler calls in two phases. wait fills ready_
 * and sets waited_; dispatch uses that batch once, or polls without blocking when there is none,
 * and looks up each event in watches_. Events carry the watch id, not the descriptor, and ids are
 * not reused, so an event left over from an ended watch finds no entry even if its descriptor
 * number is in use again.
 */
#include "platform/core/Reactor.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform/core/Guarded.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr std::size_t kReadyBatch = 64;

std::uint32_t epollEvents(unsigned events) {
  std::uint32_t e = 0;
  // A peer that stops sending counts as readable, so that the handler's read meets the end of the
  // stream.
  if (events & io::kReadable) e |= EPOLLIN | EPOLLRDHUP;
  if (events & io::kWritable) e |= EPOLLOUT;
  return e;
}

unsigned readyOf(std::uint32_t e) {
  unsigned r = 0;
  if (e & (EPOLLIN | EPOLLRDHUP | EPOLLPRI)) r |= io::kReadable;
  if (e & EPOLLOUT) r |= io::kWritable;
  // epoll reports these without being asked, so a watch with events 0 can still be called with
  // kBroken.
  if (e & (EPOLLERR | EPOLLHUP)) r |= io::kBroken;
  return r;
}

}  // namespace

Reactor::Reactor() : epoll_(epoll_create1(EPOLL_CLOEXEC)), ready_(kReadyBatch) {
  if (epoll_ < 0)
    diag(std::string("loop: no epoll set (") + std::strerror(errno) + "); the loop cannot wait for input");
}

Reactor::~Reactor() {
  if (epoll_ >= 0) close(epoll_);
}

WatchId Reactor::watch(int fd, unsigned events, Handler onReady) {
  if (epoll_ < 0 || fd < 0) return 0;
  const WatchId id = nextId_++;
  epoll_event ev{};
  ev.events = epollEvents(events);
  ev.data.u64 = id;
  if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev) != 0) {
    diag(std::string("loop: descriptor ") + std::to_string(fd) + " cannot be watched (" + std::strerror(errno) + ")");
    return 0;
  }
  watches_.emplace(id, Watch{fd, events, std::make_shared<Handler>(std::move(onReady))});
  return id;
}

bool Reactor::change(WatchId id, unsigned events) {
  auto it = watches_.find(id);
  if (it == watches_.end()) return false;
  if (it->second.events == events) return true;
  epoll_event ev{};
  ev.events = epollEvents(events);
  ev.data.u64 = id;
  if (epoll_ctl(epoll_, EPOLL_CTL_MOD, it->second.fd, &ev) != 0) return false;
  it->second.events = events;
  return true;
}

bool Reactor::unwatch(WatchId id) {
  auto it = watches_.find(id);
  if (it == watches_.end()) return false;
  epoll_ctl(epoll_, EPOLL_CTL_DEL, it->second.fd, nullptr);
  watches_.erase(it);
  return true;
}

void Reactor::wait(Millis timeout) {
  if (epoll_ < 0) return;
  const int ms = timeout < 0 ? -1 : static_cast<int>(std::min<Millis>(timeout, INT_MAX));
  const int n = epoll_wait(epoll_, ready_.data(), static_cast<int>(ready_.size()), ms);
  readyCount_ = n > 0 ? static_cast<std::size_t>(n) : 0;
  waited_ = true;
}

void Reactor::dispatch() {
  if (epoll_ < 0 || watches_.empty()) {
    waited_ = false;
    return;
  }
  // If wait found 3 events they are used without a second system call; after a time-out, or with
  // no wait before, this looks afresh with a zero time-out. When more than 64 are ready, the rest
  // are left for a later call, since the watches are level triggered.
  if (!waited_ || readyCount_ == 0) {
    const int n = epoll_wait(epoll_, ready_.data(), static_cast<int>(ready_.size()), 0);
    readyCount_ = n > 0 ? static_cast<std::size_t>(n) : 0;
  }
  waited_ = false;
  // Copied out first: a handler that steps the loop itself must not overwrite this batch.
  std::array<epoll_event, kReadyBatch> batch;
  const std::size_t count = readyCount_;
  std::copy_n(ready_.begin(), count, batch.begin());
  readyCount_ = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // epoll_event is packed: its fields are read by value.
    const WatchId id = batch[i].data.u64;
    const std::uint32_t events = batch[i].events;
    auto it = watches_.find(id);
    if (it == watches_.end()) continue;  // unwatched by an earlier handler
    // This copy keeps the handler alive while it runs, even if it unwatches itself.
    std::shared_ptr<Handler> handler = it->second.handler;
    const unsigned ready = readyOf(events);
    callGuarded("loop: a descriptor handler", [&] { (*handler)(ready); });
  }
}

}  // namespace platform
