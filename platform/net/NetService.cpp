/*
 * Sets up one loop's network services and tracks the current service per thread. The constructor
 * registers the curl pump with the loop, and the destructor withdraws it before the pump is freed.
 */
#include "platform/net/NetService.h"

#include "platform/core/Loop.h"
#include "platform/net/CurlPump.h"
#include "platform/net/WebNotices.h"

namespace platform {
namespace {
thread_local NetService* currentService = nullptr;
}

NetService::NetService(Loop& loop)
    : loop_(loop), previous_(currentService), resolver_(loop), curl_(std::make_unique<CurlPump>(loop)) {
  loop_.addSource(*curl_);
  currentService = this;
}

NetService::~NetService() {
  // The notices are built on this service, so they go while it is still whole.
  notices_.reset();
  loop_.removeSource(*curl_);
  if (currentService == this) currentService = previous_;
}

NetService* NetService::current() { return currentService; }

WebNotices& NetService::notices() {
  if (!notices_) notices_ = std::make_unique<WebNotices>(*this);
  return *notices_;
}

}  // namespace platform
