#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/LoopSource.h"

namespace asio {
class io_context;
}

namespace platform {

class Loop;
class CurlPump;
class WebNotices;

// The network side of one loop: the asio context that sockets run on and the curl multi handle that web
// requests run on, both polled from the loop (no thread of ours). Make one after the loop and before any
// socket or web client; it must outlive them. While a socket or request is active the loop wakes at least
// every kPollInterval ms to poll them, since it cannot wait on their descriptors.
class NetService {
 public:
  static constexpr Millis kPollInterval = 8;

  explicit NetService(Loop& loop);
  ~NetService();
  NetService(const NetService&) = delete;
  NetService& operator=(const NetService&) = delete;

  // The service made last and still alive, or null.
  static NetService* current();

  Loop& loop() const { return loop_; }
  // Sockets keep the context alive as long as they exist.
  const std::shared_ptr<asio::io_context>& io() const { return io_; }
  CurlPump& curl() const { return *curl_; }

  // Held while a socket has a connection or an attempt: the loop then keeps polling.
  std::shared_ptr<void> keepAwake();

  // Form posts nobody waits for; they last as long as the service.
  WebNotices& notices();

 private:
  class AsioPump : public LoopSource {
   public:
    AsioPump(asio::io_context& io, std::shared_ptr<std::size_t> awake) : io_(io), awake_(std::move(awake)) {}
    void poll() override;
    Millis maxWait() const override { return *awake_ > 0 ? kPollInterval : -1; }

   private:
    asio::io_context& io_;
    std::shared_ptr<std::size_t> awake_;
  };

  Loop& loop_;
  NetService* previous_;
  std::shared_ptr<asio::io_context> io_;
  std::shared_ptr<std::size_t> awake_;
  std::unique_ptr<AsioPump> asioPump_;
  std::unique_ptr<CurlPump> curl_;
  std::unique_ptr<WebNotices> notices_;
};

}  // namespace platform
