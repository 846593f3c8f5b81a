#include "platform/net/TcpSocket.h"

#include <array>
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <cstring>
#include <deque>
#include <utility>

#include "platform/codec/ByteOrder.h"
#include "platform/core/Guarded.h"
#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/core/TimerHandle.h"
#include "platform/net/NetService.h"

namespace platform {

using asio::ip::tcp;

const char* toString(SocketOutcome outcome) {
  switch (outcome) {
    case SocketOutcome::Connected:
      return "connected";
    case SocketOutcome::Closed:
      return "closed";
    case SocketOutcome::AddressError:
      return "address error";
    case SocketOutcome::SecurityError:
      return "security error";
  }
  return "unknown";
}

struct TcpSocket::State {
  enum class Phase { Idle, Connecting, Connected };

  explicit State(NetService& net, ScopeToken ownerToken)
      : loop(net.loop()), service(net), io(net.io()), socket(*io), resolver(*io), owner(std::move(ownerToken)) {}

  Loop& loop;
  NetService& service;
  std::shared_ptr<asio::io_context> io;
  tcp::socket socket;
  tcp::resolver resolver;
  ScopeToken owner;
  std::shared_ptr<OutcomeHandler> outcomeHandler;
  std::shared_ptr<DataHandler> dataHandler;

  Phase phase = Phase::Idle;
  std::uint64_t attempt = 0;  // handlers of an older attempt find a newer number and do nothing
  TimerHandle timeout;
  std::shared_ptr<void> awake;

  std::vector<std::uint8_t> inbox;
  std::size_t readPos = 0;
  std::array<std::uint8_t, 16384> chunk{};
  std::deque<std::vector<std::uint8_t>> outbox;
  bool writing = false;

  std::size_t available() const { return inbox.size() - readPos; }

  bool current(std::uint64_t a, Phase p) const { return attempt == a && phase == p; }

  // Stops the connection or attempt; what was received stays readable unless dropInbox.
  void stop(bool dropInbox) {
    ++attempt;
    phase = Phase::Idle;
    asio::error_code ignored;
    resolver.cancel();
    socket.close(ignored);
    timeout.cancel();
    outbox.clear();
    writing = false;
    awake.reset();
    if (dropInbox) {
      inbox.clear();
      readPos = 0;
    }
  }

  void deliver(SocketOutcome outcome) {
    auto handler = outcomeHandler;  // the handler may replace or drop itself
    if (handler && *handler && owner.alive()) callGuarded("socket: an outcome handler", [&] { (*handler)(outcome); });
  }

  void end(SocketOutcome outcome) {
    stop(false);
    deliver(outcome);
  }
};

namespace {

using StatePtr = std::shared_ptr<TcpSocket::State>;
using WeakState = std::weak_ptr<TcpSocket::State>;

void startRead(const StatePtr& s, std::uint64_t a);

void startWrite(const StatePtr& s, std::uint64_t a) {
  s->writing = true;
  asio::async_write(s->socket, asio::buffer(s->outbox.front()),
                    [weak = WeakState(s), a](const asio::error_code& ec, std::size_t) {
                      auto self = weak.lock();
                      if (!self || !self->current(a, TcpSocket::State::Phase::Connected)) return;
                      self->writing = false;
                      if (ec) {
                        self->end(SocketOutcome::Closed);
                        return;
                      }
                      self->outbox.pop_front();
                      if (!self->outbox.empty()) startWrite(self, a);
                    });
}

void compact(TcpSocket::State& s) {
  if (s.readPos == s.inbox.size()) {
    s.inbox.clear();
    s.readPos = 0;
  } else if (s.readPos > 65536 && s.readPos * 2 > s.inbox.size()) {
    s.inbox.erase(s.inbox.begin(), s.inbox.begin() + static_cast<std::ptrdiff_t>(s.readPos));
    s.readPos = 0;
  }
}

void startRead(const StatePtr& s, std::uint64_t a) {
  s->socket.async_read_some(asio::buffer(s->chunk), [weak = WeakState(s), a](const asio::error_code& ec,
                                                                             std::size_t n) {
    auto self = weak.lock();
    if (!self || !self->current(a, TcpSocket::State::Phase::Connected)) return;
    if (ec) {
      self->end(SocketOutcome::Closed);  // the peer ended it (or reset it)
      return;
    }
    compact(*self);
    self->inbox.insert(self->inbox.end(), self->chunk.begin(), self->chunk.begin() + static_cast<std::ptrdiff_t>(n));
    auto handler = self->dataHandler;
    // A failing handler ends this pass only; the next data notice resumes.
    if (handler && *handler && self->owner.alive()) {
      callGuarded("socket: a data handler", [&] { (*handler)(self->available()); });
    }
    if (self->current(a, TcpSocket::State::Phase::Connected)) startRead(self, a);
  });
}

void onConnected(const StatePtr& s, std::uint64_t a) {
  s->timeout.cancel();
  s->phase = TcpSocket::State::Phase::Connected;
  asio::error_code ignored;
  s->socket.set_option(tcp::no_delay(true), ignored);
  s->deliver(SocketOutcome::Connected);
  if (s->current(a, TcpSocket::State::Phase::Connected)) startRead(s, a);
}

auto connectHandler(const StatePtr& s, std::uint64_t a) {
  return [weak = WeakState(s), a](const asio::error_code& ec, const auto&...) {
    auto self = weak.lock();
    if (!self || !self->current(a, TcpSocket::State::Phase::Connecting)) return;
    if (ec) {
      self->end(SocketOutcome::AddressError);
      return;
    }
    onConnected(self, a);
  };
}

}  // namespace

namespace {

// Drops the handlers too: they may hold code of a module that is about to be unloaded.
void shutDown(TcpSocket::State& s) {
  s.stop(true);
  s.outcomeHandler.reset();
  s.dataHandler.reset();
}

}  // namespace

TcpSocket::TcpSocket(NetService& net, Scope& owner) : state_(std::make_shared<State>(net, owner.token())) {
  WeakState weak = state_;
  owner_ = ScopeLink(
      owner,
      [weak] {
        if (auto s = weak.lock()) shutDown(*s);
      },
      [weak] {
        auto s = weak.lock();
        return s && (s->outcomeHandler || s->dataHandler);
      });
}

TcpSocket::~TcpSocket() { shutDown(*state_); }

void TcpSocket::onOutcome(OutcomeHandler handler) {
  state_->outcomeHandler = std::make_shared<OutcomeHandler>(std::move(handler));
}

void TcpSocket::onData(DataHandler handler) { state_->dataHandler = std::make_shared<DataHandler>(std::move(handler)); }

void TcpSocket::connect(const std::string& host, std::uint16_t port, Millis timeout) {
  State& s = *state_;
  s.stop(true);
  if (!s.owner.alive()) return;
  const std::uint64_t a = s.attempt;
  s.phase = State::Phase::Connecting;
  s.awake = s.service.keepAwake();
  WeakState weak = state_;
  s.timeout = TimerHandle(s.loop, s.loop.callLater(timeout, [weak, a] {
    auto self = weak.lock();
    if (self && self->current(a, State::Phase::Connecting)) self->end(SocketOutcome::AddressError);
  }));

  asio::error_code ec;
  auto address = asio::ip::make_address(host, ec);
  if (!ec) {
    s.socket.async_connect(tcp::endpoint(address, port), connectHandler(state_, a));
    return;
  }
  if (host.empty()) {
    s.loop.post([weak, a] {
      auto self = weak.lock();
      if (self && self->current(a, State::Phase::Connecting)) self->end(SocketOutcome::AddressError);
    });
    return;
  }
  // Names are resolved by asio's own resolver thread; the answer still arrives through the loop's poll.
  s.resolver.async_resolve(host, std::to_string(port),
                           [weak, a](const asio::error_code& error, const tcp::resolver::results_type& results) {
                             auto self = weak.lock();
                             if (!self || !self->current(a, State::Phase::Connecting)) return;
                             if (error || results.empty()) {
                               self->end(SocketOutcome::AddressError);
                               return;
                             }
                             asio::async_connect(self->socket, results, connectHandler(self, a));
                           });
}

bool TcpSocket::connected() const { return state_->phase == State::Phase::Connected; }

std::size_t TcpSocket::bytesAvailable() const { return state_->available(); }

bool TcpSocket::read(std::span<std::uint8_t> out) {
  State& s = *state_;
  if (out.size() > s.available()) return false;
  if (!out.empty()) std::memcpy(out.data(), s.inbox.data() + s.readPos, out.size());
  s.readPos += out.size();
  return true;
}

std::optional<std::vector<std::uint8_t>> TcpSocket::readBytes(std::size_t count) {
  if (count > bytesAvailable()) return std::nullopt;
  std::vector<std::uint8_t> bytes(count);
  read(bytes);
  return bytes;
}

std::optional<std::uint32_t> TcpSocket::readUInt32LE() {
  std::array<std::uint8_t, 4> b{};
  if (!read(b)) return std::nullopt;
  return loadLittleEndian32(b.data());
}

std::optional<std::int32_t> TcpSocket::readInt32LE() {
  auto value = readUInt32LE();
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

bool TcpSocket::send(std::vector<std::uint8_t> packet) {
  State& s = *state_;
  if (s.phase != State::Phase::Connected) return false;
  if (packet.empty()) return true;
  s.outbox.push_back(std::move(packet));
  if (!s.writing) startWrite(state_, s.attempt);
  return true;
}

void TcpSocket::close() { state_->stop(true); }

}  // namespace platform
