/*
 * Runs a non-blocking TCP connection on the loop. connect gathers addresses and tries them in turn
 * until one is accepted; from then on onReady moves received bytes into inbox and queued packets
 * out of outbox. All of it lives in a shared State: callbacks hold weak pointers and carry the
 * attempt number, which stop raises, so late timers, lookups and posted endings recognise that
 * they are stale. Handlers may close, reconnect or destroy the socket while they run, so the code
 * checks its state again after calling them.
 */
#include "platform/net/TcpSocket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <deque>
#include <utility>

#include "platform/codec/ByteOrder.h"
#include "platform/core/Guarded.h"
#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/core/TimerHandle.h"
#include "platform/net/NameResolver.h"
#include "platform/net/NetService.h"

namespace platform {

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

struct TcpSocket::State : std::enable_shared_from_this<TcpSocket::State> {
  enum class Phase { Idle, Connecting, Connected };

  State(NetService& net, ScopeToken ownerToken) : loop(net.loop()), owner(std::move(ownerToken)) {}
  ~State() { closeDescriptor(); }

  Loop& loop;
  ScopeToken owner;
  std::shared_ptr<OutcomeHandler> outcomeHandler;
  std::shared_ptr<DataHandler> dataHandler;

  Phase phase = Phase::Idle;
  std::uint64_t attempt = 0;  // work of an older attempt finds a newer number and does nothing
  TimerHandle timeout;
  int fd = -1;
  WatchId watch = 0;
  std::vector<ResolvedAddress> addresses;  // what is left to try
  std::size_t nextAddress = 0;

  std::vector<std::uint8_t> inbox;
  std::size_t readPos = 0;
  std::array<std::uint8_t, 16384> chunk{};
  std::deque<std::vector<std::uint8_t>> outbox;
  std::size_t written = 0;  // of outbox.front()

  std::size_t available() const { return inbox.size() - readPos; }

  // Both parts are needed. The number rules out work from before a stop, and the phase rules out
  // work of the same attempt that came too late, such as a connect failure once the connection
  // stands.
  bool current(std::uint64_t a, Phase p) const { return attempt == a && phase == p; }

  void closeDescriptor() {
    // The watch goes before the descriptor, because the system may give the same number to the
    // next file opened.
    if (watch != 0) loop.unwatch(watch);
    watch = 0;
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  // Stops the connection or attempt; what was received stays readable unless dropInbox.
  void stop(bool dropInbox) {
    // Raised on every stop, so whatever was scheduled earlier fails its current() test.
    ++attempt;
    phase = Phase::Idle;
    closeDescriptor();
    addresses.clear();
    timeout.cancel();
    outbox.clear();
    written = 0;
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
    // Stopping first leaves the socket idle when the handler runs, so the handler can call connect
    // again without having its new attempt torn down afterwards. Unread input stays for it to
    // read.
    stop(false);
    deliver(outcome);
  }

  // Ends the attempt a at the next step: never inside the call that found the failure.
  void endLater(std::uint64_t a, Phase p, SocketOutcome outcome) {
    loop.post([weak = weak_from_this(), a, p, outcome] {
      auto self = weak.lock();
      if (self && self->current(a, p)) self->end(outcome);
    });
  }

  // Keeps a single watch per descriptor: the first call creates it and later calls replace its
  // events. A watch of 0 means there is none.
  void watchFor(unsigned events) {
    if (watch == 0) {
      watch = loop.watch(fd, events, [weak = weak_from_this()](unsigned ready) {
        if (auto self = weak.lock()) self->onReady(ready);
      });
    } else {
      loop.changeWatch(watch, events);
    }
  }

  // Starts a connection to the next address; an address that fails at once is passed over later.
  void tryNextAddress() {
    const std::uint64_t a = attempt;
    // Also reached from onConnectReady, where the descriptor of the address that just failed is
    // still open.
    closeDescriptor();
    while (nextAddress < addresses.size()) {
      // The index moves on before the attempt, so a failure reported later continues with the
      // following address. With three addresses and the first refused, the next call starts at
      // index 1.
      const ResolvedAddress& to = addresses[nextAddress++];
      fd = ::socket(to.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      if (fd < 0) continue;
      if (::connect(fd, reinterpret_cast<const sockaddr*>(&to.address), to.length) == 0 || errno == EINPROGRESS) {
        // Connected or on its way: the descriptor turning writable says which, at a later step.
        watchFor(io::kWritable);
        if (watch != 0) return;
      }
      closeDescriptor();
    }
    endLater(a, Phase::Connecting, SocketOutcome::AddressError);
  }

  void onReady(unsigned ready) {
    if (phase == Phase::Connecting) {
      onConnectReady();
    } else if (phase == Phase::Connected) {
      // A broken connection is read as well, since recv is what tells an error or the end of the
      // stream from remaining data.
      if (ready & (io::kReadable | io::kBroken)) onReadable();
      // The phase is checked again because onReadable may have ended the connection, or its
      // handler may have closed the socket.
      if (phase == Phase::Connected && (ready & io::kWritable)) flush();
    }
  }

  void onConnectReady() {
    int error = 0;
    socklen_t length = sizeof error;
    // A descriptor turns writable whether the connect succeeded or failed; SO_ERROR tells which,
    // with 0 for success.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error != 0) {
      tryNextAddress();
      return;
    }
    // The time-out limits connecting only; an established connection may stay silent for any
    // length of time.
    timeout.cancel();
    addresses.clear();
    phase = Phase::Connected;
    // Turns off Nagle's algorithm, so that small packets are not held back to be merged with later
    // ones.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    watchFor(io::kReadable);
    const std::uint64_t a = attempt;
    auto keep = shared_from_this();  // the handler may destroy the socket
    deliver(SocketOutcome::Connected);
    // The handler may have closed the socket or begun another attempt, and then the queue is no
    // longer this connection's.
    if (current(a, Phase::Connected) && !outbox.empty()) flush();
  }

  void onReadable() {
    const ssize_t n = ::recv(fd, chunk.data(), chunk.size(), 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (n <= 0) {
      end(SocketOutcome::Closed);  // the peer ended it (or reset it)
      return;
    }
    // Done before appending, so bytes already read do not make the buffer grow without end.
    compact();
    inbox.insert(inbox.end(), chunk.begin(), chunk.begin() + n);
    // A copy of the shared pointer keeps the handler alive if it replaces itself, and keep does
    // the same for State if it destroys the socket. The handler gets the total of unread bytes,
    // including those left from earlier passes.
    auto handler = dataHandler;
    auto keep = shared_from_this();
    // A failing handler ends this pass only; the next data notice resumes.
    if (handler && *handler && owner.alive()) {
      callGuarded("socket: a data handler", [&] { (*handler)(available()); });
    }
  }

  // Writes what the connection takes now; the rest waits for the descriptor to turn writable.
  void flush() {
    while (!outbox.empty()) {
      const std::vector<std::uint8_t>& packet = outbox.front();
      // Resumes within a packet: with 60 of 100 bytes written, this offers the other 40.
      // MSG_NOSIGNAL makes a closed peer show up as an error instead of a SIGPIPE that could end
      // the program.
      const ssize_t n = ::send(fd, packet.data() + written, packet.size() - written, MSG_NOSIGNAL);
      if (n < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        outbox.clear();
        endLater(attempt, Phase::Connected, SocketOutcome::Closed);
        break;
      }
      written += static_cast<std::size_t>(n);
      if (written == packet.size()) {
        outbox.pop_front();
        written = 0;
      }
    }
    // Writability is asked for only while packets wait, because an idle connection is nearly
    // always writable and would wake the loop for nothing.
    watchFor(outbox.empty() ? io::kReadable : io::kReadable | io::kWritable);
  }

  // Drops consumed bytes when that is cheap: at once if everything was read, otherwise only if
  // more than 65536 bytes, and more than half the buffer, are consumed. With readPos 70000 of
  // 100000 the last 30000 bytes move to the front; of 200000, nothing moves yet.
  void compact() {
    if (readPos == inbox.size()) {
      inbox.clear();
      readPos = 0;
    } else if (readPos > 65536 && readPos * 2 > inbox.size()) {
      inbox.erase(inbox.begin(), inbox.begin() + static_cast<std::ptrdiff_t>(readPos));
      readPos = 0;
    }
  }
};

namespace {

// Drops the handlers too: they may hold code of a module that is about to be unloaded.
void shutDown(TcpSocket::State& s) {
  s.stop(true);
  // A handler that is running now survives this, since deliver and onReadable hold their own
  // reference to it.
  s.outcomeHandler.reset();
  s.dataHandler.reset();
}

}  // namespace

TcpSocket::TcpSocket(NetService& net, Scope& owner)
    : state_(std::make_shared<State>(net, owner.token())), resolver_(&net.resolver()) {
  std::weak_ptr<State> weak = state_;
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
  // Each call makes a new shared object, so replacing a handler from inside itself does not
  // destroy the running one.
  state_->outcomeHandler = std::make_shared<OutcomeHandler>(std::move(handler));
}

void TcpSocket::onData(DataHandler handler) { state_->dataHandler = std::make_shared<DataHandler>(std::move(handler)); }

void TcpSocket::connect(const std::string& host, std::uint16_t port, Millis timeout) {
  State& s = *state_;
  // Ends any earlier connection without an outcome and drops its unread input. The attempt number
  // is read after this, because stop changes it.
  s.stop(true);
  if (!s.owner.alive()) return;
  const std::uint64_t a = s.attempt;
  s.phase = State::Phase::Connecting;
  std::weak_ptr<State> weak = state_;
  // One time-out covers the name lookup and all the addresses together, and it is reported as
  // AddressError.
  s.timeout = TimerHandle(s.loop, s.loop.callLater(timeout, [weak, a] {
    auto self = weak.lock();
    if (self && self->current(a, State::Phase::Connecting)) self->end(SocketOutcome::AddressError);
  }));
  if (host.empty()) {
    s.endLater(a, State::Phase::Connecting, SocketOutcome::AddressError);
    return;
  }
  if (auto numeric = numericAddress(host, port)) {
    s.addresses = {*numeric};
    s.nextAddress = 0;
    s.tryNextAddress();
    return;
  }
  // Names are resolved on a helper thread; the answer comes back through the loop's inbox.
  resolver_->resolve(host, port, [weak, a](std::vector<ResolvedAddress> found) {
    auto self = weak.lock();
    // The answer may arrive after the time-out, a close or a newer connect, and must not touch
    // what is going on then.
    if (!self || !self->current(a, State::Phase::Connecting)) return;
    if (found.empty()) {
      self->end(SocketOutcome::AddressError);
      return;
    }
    self->addresses = std::move(found);
    self->nextAddress = 0;
    self->tryNextAddress();
  });
}

bool TcpSocket::connected() const { return state_->phase == State::Phase::Connected; }

std::size_t TcpSocket::bytesAvailable() const { return state_->available(); }

// All or nothing: asking for 4 bytes when 3 are there returns false and consumes none, so the
// caller can try again when more data comes.
bool TcpSocket::read(std::span<std::uint8_t> out) {
  State& s = *state_;
  if (out.size() > s.available()) return false;
  if (!out.empty()) std::memcpy(out.data(), s.inbox.data() + s.readPos, out.size());
  s.readPos += out.size();
  return true;
}

std::optional<std::vector<std::uint8_t>> TcpSocket::readBytes(std::size_t count) {
  // Checked before the vector is made, so an oversized count, perhaps taken from received data,
  // allocates nothing.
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
  // Keeps the bit pattern: 0xFFFFFFFF becomes -1.
  return static_cast<std::int32_t>(*value);
}

// True means queued, not delivered. Only a packet that finds the queue empty is written at once;
// later ones wait behind it for the descriptor to turn writable, which keeps them in order.
bool TcpSocket::send(std::vector<std::uint8_t> packet) {
  State& s = *state_;
  if (s.phase != State::Phase::Connected) return false;
  if (packet.empty()) return true;
  s.outbox.push_back(std::move(packet));
  if (s.outbox.size() == 1) s.flush();
  return true;
}

// Delivers no outcome and drops both unread input and unsent packets. The handlers stay, so
// connect can be called again.
void TcpSocket::close() { state_->stop(true); }

}  // namespace platform
