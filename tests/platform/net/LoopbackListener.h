#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A plain POSIX listening socket on 127.0.0.1 for socket tests, driven by the test itself (no thread):
// the kernel completes a client's connection before accept(), so the test can accept after the client
// reports it is connected.
class LoopbackListener {
 public:
  explicit LoopbackListener(int backlog = 8) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, backlog);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~LoopbackListener() {
    closePeer();
    if (fd_ >= 0) ::close(fd_);
  }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  std::uint16_t port() const { return port_; }
  void stopListening() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  // Accepts the next connection, waiting at most a bounded real time for it.
  bool accept(int boundMs = 3000) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, boundMs) <= 0) return false;
    peer_ = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    return peer_ >= 0;
  }

  bool send(const std::vector<std::uint8_t>& bytes) {
    return ::send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }

  // Reads until count bytes arrived or a bounded real time passed.
  std::vector<std::uint8_t> receive(std::size_t count, int boundMs = 3000) {
    std::vector<std::uint8_t> out;
    while (out.size() < count) {
      pollfd p{peer_, POLLIN, 0};
      if (::poll(&p, 1, boundMs) <= 0) break;
      std::uint8_t buffer[4096];
      ssize_t n = ::recv(peer_, buffer, std::min(sizeof buffer, count - out.size()), 0);
      if (n <= 0) break;
      out.insert(out.end(), buffer, buffer + n);
    }
    return out;
  }

  // True when the client closed its end: a read sees the end of the stream, or a reset when the client
  // closed with bytes unread.
  bool peerClosed(int boundMs = 3000) {
    pollfd p{peer_, POLLIN, 0};
    if (::poll(&p, 1, boundMs) <= 0) return false;
    std::uint8_t byte;
    return ::recv(peer_, &byte, 1, 0) <= 0;
  }

  void closePeer() {
    if (peer_ >= 0) ::close(peer_);
    peer_ = -1;
  }

 private:
  int fd_ = -1;
  int peer_ = -1;
  std::uint16_t port_ = 0;
};

// A port on 127.0.0.1 where nothing listens (bound once, then released).
inline std::uint16_t closedPort() {
  LoopbackListener l;
  return l.port();
}

}  // namespace testsupport
