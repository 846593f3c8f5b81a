#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "platform/core/LoopSource.h"

typedef void CURLM;
typedef void CURL;

namespace platform {

// Drives libcurl's multi interface from the loop: transfers advance inside poll() and each finished
// transfer's completion runs there, never inside the call that added it.
class CurlPump : public LoopSource {
 public:
  using TransferId = std::uint64_t;
  // The curl result code of the finished transfer (0 for success).
  using Completion = std::function<void(int curlResult)>;

  CurlPump();
  ~CurlPump() override;
  CurlPump(const CurlPump&) = delete;
  CurlPump& operator=(const CurlPump&) = delete;

  // Takes over nothing: the caller keeps the easy handle and cleans it up after completion or removal.
  // Returns 0 when curl refused the handle.
  TransferId add(CURL* easy, Completion done);
  // Stops a transfer without running its completion. False when it already finished or was removed.
  bool remove(TransferId id);
  std::size_t active() const { return transfers_.size(); }

  void poll() override;
  Millis maxWait() const override;

 private:
  struct Transfer {
    CURL* easy;
    Completion done;
  };

  CURLM* multi_;
  TransferId nextId_ = 1;
  std::unordered_map<TransferId, Transfer> transfers_;
};

}  // namespace platform
