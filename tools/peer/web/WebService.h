#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "tools/peer/Recorder.h"
#include "tools/peer/web/WebReplies.h"

namespace httplib {
class Server;
}

namespace peer {

// An HTTP server on 127.0.0.1 that records every request and answers it from WebReplies.
// Port 0 picks a free port. It runs on threads of its own.
class WebService {
 public:
  WebService(std::string name, std::uint16_t port, Recorder& recorder, WebReplies& replies);
  ~WebService();
  WebService(const WebService&) = delete;
  WebService& operator=(const WebService&) = delete;

  std::uint16_t port() const { return port_; }
  const std::string& name() const { return name_; }
  void stop();

 private:
  std::string name_;
  Recorder& recorder_;
  WebReplies& replies_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<bool> finished_{false};
  std::uint16_t port_ = 0;
};

}  // namespace peer
