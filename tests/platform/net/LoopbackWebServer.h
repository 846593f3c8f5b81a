#pragma once

#include <httplib.h>

#include "platform/core/LoopInbox.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// A small web server on 127.0.0.1 on a thread of its own, for web-client tests. Besides the routes a test
// adds, "/slow/<n>" answers "slow <n>" only after release(n) (or after a bounded real time, so a failing
// test never hangs).
class LoopbackWebServer {
 public:
  LoopbackWebServer() {
    server_.Get(R"(/slow/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      const int n = std::stoi(req.matches[1]);
      std::unique_lock lock(mutex_);
      ++slowArrived_;
      if (wake_) wake_->wake();
      released_.wait_for(lock, std::chrono::seconds(5), [&] { return (releasedMask_ >> n) & 1u; });
      ++slowAnswered_;
      answered_.notify_all();
      res.set_content("slow " + std::to_string(n), "text/plain");
    });
  }
  ~LoopbackWebServer() { stop(); }
  LoopbackWebServer(const LoopbackWebServer&) = delete;
  LoopbackWebServer& operator=(const LoopbackWebServer&) = delete;

  httplib::Server& routes() { return server_; }

  // Starts serving; routes must be added before.
  void start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  void stop() {
    release(~0u);
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

  void release(unsigned mask) {
    {
      std::lock_guard lock(mutex_);
      releasedMask_ |= mask;
    }
    released_.notify_all();
  }
  // The test's loop is woken whenever a slow call arrives, so it can wait for the arrival as an event.
  void wakeOnArrival(std::shared_ptr<platform::LoopInbox> inbox) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(inbox);
  }
  int slowArrived() {
    std::lock_guard lock(mutex_);
    return slowArrived_;
  }

  // Waits on the server's side until it has answered count slow calls (false after a bounded real time);
  // for calls whose client no longer listens, so nothing in the client's loop could announce them.
  bool waitForSlowAnswers(int count) {
    std::unique_lock lock(mutex_);
    return answered_.wait_for(lock, std::chrono::seconds(10), [&] { return slowAnswered_ >= count; });
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  std::condition_variable answered_;
  unsigned releasedMask_ = 0;
  int slowAnswered_ = 0;
  int slowArrived_ = 0;
  std::shared_ptr<platform::LoopInbox> wake_;
};

}  // namespace testsupport
