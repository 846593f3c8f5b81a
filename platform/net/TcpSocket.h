#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/ScopeLink.h"

namespace platform {

class NameResolver;
class NetService;
class Scope;

// How a connection attempt or a connection ended up. SecurityError exists for callers that handle it;
// nothing here produces it.
enum class SocketOutcome { Connected, Closed, AddressError, SecurityError };

const char* toString(SocketOutcome outcome);

// A TCP client socket on the loop: a non-blocking descriptor among the loop's watched ones, so a packet is
// handled in the loop step that its arrival wakes. Every notice runs on the loop, later than the call that caused it,
// and none runs once the owner scope is disposed, the socket is closed or destroyed. Notices come through
// plain callbacks (one of each kind), set before connect().
//
// Received bytes collect in the socket's own buffer; a data notice gives the count available and the
// handler reads as many as it wants; the rest waits for the next read. Each send() is one packet, written
// whole and in order.
class TcpSocket {
 public:
  using OutcomeHandler = std::function<void(SocketOutcome)>;
  using DataHandler = std::function<void(std::size_t available)>;

  // The socket belongs to owner: disposing it closes the socket silently.
  TcpSocket(NetService& net, Scope& owner);
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  void onOutcome(OutcomeHandler handler);
  void onData(DataHandler handler);

  // Starts an attempt (closing any earlier connection silently). Ends in Connected, or AddressError when
  // the host cannot be resolved, the connection is refused, or nothing answers within timeout ms of the
  // loop's clock.
  void connect(const std::string& host, std::uint16_t port, Millis timeout);
  bool connected() const;

  std::size_t bytesAvailable() const;
  // Reads exactly out.size() bytes; with fewer available it reads nothing and returns false.
  bool read(std::span<std::uint8_t> out);
  std::optional<std::vector<std::uint8_t>> readBytes(std::size_t count);
  std::optional<std::uint32_t> readUInt32LE();
  std::optional<std::int32_t> readInt32LE();

  // Queues one whole packet. False (and nothing sent) when not connected.
  bool send(std::vector<std::uint8_t> packet);

  // Ends the connection or attempt; raises nothing. Unread bytes are dropped.
  void close();

  struct State;

 private:
  std::shared_ptr<State> state_;
  NameResolver* resolver_;
  ScopeLink owner_;
};

}  // namespace platform
