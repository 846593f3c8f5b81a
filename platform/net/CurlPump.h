#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include "platform/core/LoopSource.h"
#include "platform/core/Reactor.h"

typedef void CURLM;
typedef void CURL;

namespace platform {

class Loop;

// Drives libcurl's multi interface through its socket interface: curl names the sockets it waits on and
// the loop watches them in its one wait; curl's own deadline (connect, retries, its resolver) is the
// source's maxWait. Each finished transfer's completion runs in the loop step that the transfer's last
// data woke, never inside the call that added it.
class CurlPump : public LoopSource {
 public:
  using TransferId = std::uint64_t;
  // The curl result code of the finished transfer (0 for success).
  using Completion = std::function<void(int curlResult)>;

  explicit CurlPump(Loop& loop);
  ~CurlPump() override;
  CurlPump(const CurlPump&) = delete;
  CurlPump& operator=(const CurlPump&) = delete;

  // Takes over nothing: the caller keeps the easy handle and cleans it up after completion or removal.
  // Returns 0 when curl refused the handle.
  TransferId add(CURL* easy, Completion done);
  // Stops a transfer without running its completion. False when it already finished or was removed.
  bool remove(TransferId id);
  std::size_t active() const { return transfers_.size(); }

  // Runs curl's deadline when it has passed.
  void poll() override;
  Millis maxWait() const override;

 private:
  struct Transfer {
    CURL* easy;
    Completion done;
  };

  static int onSocket(CURL* easy, int socket, int what, void* self, void* socketData);
  static int onTimer(CURLM* multi, long timeoutMs, void* self);
  void watchSocket(int socket, int what);
  void act(int socket, int events);
  void collect();

  Loop& loop_;
  CURLM* multi_;
  TransferId nextId_ = 1;
  std::unordered_map<TransferId, Transfer> transfers_;
  std::unordered_map<int, WatchId> watches_;
  std::optional<std::chrono::steady_clock::time_point> due_;
};

}  // namespace platform
