#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/peer/LocalPeer.h"

namespace testsupport {

// The test peer's web service and a web client bound to it on the given loop. Binding says which client:
// `Binding::Client` and `Binding::client()` name it, and a Binding made from (client scope, loop, network
// service, the peer's web base address) binds it, and unbinds it again when it goes.
template <class Binding>
class WebClientOnPeer {
 public:
  explicit WebClientOnPeer(platform::Loop& loop)
      : loop_(loop), net(loop), binding_(clientScope, loop, net, peer.webBaseUrl()) {}
  WebClientOnPeer(const WebClientOnPeer&) = delete;
  WebClientOnPeer& operator=(const WebClientOnPeer&) = delete;

  // The calls the peer received on that path so far.
  std::vector<peer::WebCall> callsTo(const std::string& path) const {
    std::vector<peer::WebCall> out;
    for (const auto& call : peer.webCalls()) {
      if (call.path == path) {
        out.push_back(call);
      }
    }
    return out;
  }
  // The last call of that path, once it has come.
  std::optional<peer::WebCall> waitForCall(const std::string& path) {
    pumpUntil(loop_, [&] { return !callsTo(path).empty(); });
    const auto calls = callsTo(path);
    return calls.empty() ? std::nullopt : std::optional<peer::WebCall>(calls.back());
  }
  std::size_t outstanding() const { return Binding::client().outstanding(); }
  // Lets every call the client started end (replied or failed).
  bool settle() {
    return pumpUntil(loop_, [] { return Binding::client().outstanding() == 0; });
  }

 private:
  platform::Loop& loop_;

 public:
  // Made before the client's network service, so that the client's kept-alive connections close first and
  // the peer's web service stops at once.
  LocalPeer peer;
  platform::NetService net;
  // The scope the client's calls belong to.
  platform::Scope clientScope;

 private:
  // Last: the client is unbound before its scope, network service and peer go.
  Binding binding_;
};

// A test with the peer's web service and a web client on a manual clock.
template <class Binding>
class WebClientFixture : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  WebClientOnPeer<Binding> web{loop};
  LocalPeer& peer = web.peer;
  platform::NetService& net = web.net;
  platform::Scope& clientScope = web.clientScope;
  typename Binding::Client& http = Binding::client();
};

}  // namespace testsupport
