#include "platform/net/NetService.h"

#include <asio/io_context.hpp>

#include "platform/core/Loop.h"
#include "platform/net/CurlPump.h"
#include "platform/net/WebNotices.h"

namespace platform {
namespace {
thread_local NetService* currentService = nullptr;
}

NetService::NetService(Loop& loop)
    : loop_(loop),
      previous_(currentService),
      io_(std::make_shared<asio::io_context>(1)),
      awake_(std::make_shared<std::size_t>(0)),
      asioPump_(std::make_unique<AsioPump>(*io_, awake_)),
      curl_(std::make_unique<CurlPump>()) {
  loop_.addSource(*asioPump_);
  loop_.addSource(*curl_);
  currentService = this;
}

NetService::~NetService() {
  notices_.reset();
  loop_.removeSource(*curl_);
  loop_.removeSource(*asioPump_);
  if (currentService == this) currentService = previous_;
}

NetService* NetService::current() { return currentService; }

WebNotices& NetService::notices() {
  if (!notices_) notices_ = std::make_unique<WebNotices>(*this);
  return *notices_;
}

std::shared_ptr<void> NetService::keepAwake() {
  ++*awake_;
  auto counter = awake_;
  return std::shared_ptr<void>(nullptr, [counter](void*) { --*counter; });
}

void NetService::AsioPump::poll() {
  // poll() runs only the handlers that are ready; a context that ran out of work must be restarted.
  if (io_.stopped()) io_.restart();
  io_.poll();
}

}  // namespace platform
