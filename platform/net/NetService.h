#pragma once

#include <memory>

#include "platform/net/NameResolver.h"

namespace platform {

class Loop;
class CurlPump;
class WebNotices;

// The network side of one loop: the name resolver that sockets use and the curl multi handle that web
// requests run on. Sockets and curl's own sockets are descriptors in the loop's one wait, so the loop
// sleeps until data arrives or a transfer's deadline passes. Make one after the loop and before any socket
// or web client; it must outlive them.
class NetService {
 public:
  explicit NetService(Loop& loop);
  ~NetService();
  NetService(const NetService&) = delete;
  NetService& operator=(const NetService&) = delete;

  // The service made last and still alive, or null.
  static NetService* current();

  Loop& loop() const { return loop_; }
  NameResolver& resolver() { return resolver_; }
  CurlPump& curl() const { return *curl_; }

  // Form posts nobody waits for; they last as long as the service.
  WebNotices& notices();

 private:
  Loop& loop_;
  NetService* previous_;
  NameResolver resolver_;
  std::unique_ptr<CurlPump> curl_;
  std::unique_ptr<WebNotices> notices_;
};

}  // namespace platform
