#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/peer/wire/Packet.h"

namespace peer {

// One HTTP request the web service or the feedback endpoint received.
struct WebCall {
  std::string server;  // "web" or "feedback"
  std::string method;
  std::string path;
  std::map<std::string, std::string> query;
  std::map<std::string, std::string> form;
  std::string body;
  std::chrono::steady_clock::time_point at;
};

// A connection opening or closing on one of the TCP servers.
struct LinkEvent {
  enum class Kind { Connected, Closed };
  Kind kind = Kind::Connected;
  Link link = Link::Game;
  std::uint16_t port = 0;
  int connection = 0;
};

// Told of each record as it is made (on the thread that made it), e.g. to print a trace.
class RecorderListener {
 public:
  virtual ~RecorderListener() = default;
  virtual void packet(const RecordedPacket& p) {}
  virtual void webCall(const WebCall& call) {}
  virtual void event(const LinkEvent& e) {}
};

// Everything the peer saw, in arrival order; shared by the servers' threads and the scenario runner.
class Recorder {
 public:
  struct State {
    std::vector<RecordedPacket> received;  // sent by the clients
    std::vector<RecordedPacket> sent;      // sent by the peer
    std::vector<WebCall> webCalls;
    std::vector<LinkEvent> events;
  };

  void packet(RecordedPacket p);
  void webCall(WebCall call);
  void event(LinkEvent e);

  State snapshot() const;
  std::vector<RecordedPacket> received(Link link) const;
  std::vector<WebCall> webCalls() const;

  // Waits until `test(state)` holds; false when the time ran out or stop() was called.
  template <class Test>
  bool waitUntil(Test test, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return stopped_ || test(static_cast<const State&>(state_)); }) &&
           !stopped_;
  }
  // Reads the state under the lock.
  template <class Read>
  auto read(Read r) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return r(state_);
  }
  void stop();
  // Wakes the waiters so they look at their own stop flags.
  void wake() { changed_.notify_all(); }
  // Set before the servers start; not changed afterwards.
  void setListener(RecorderListener* listener) { listener_ = listener; }

 private:
  RecorderListener* listener_ = nullptr;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  State state_;
  bool stopped_ = false;
};

}  // namespace peer
