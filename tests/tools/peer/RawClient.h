#pragma once

#include <asio.hpp>

#include <chrono>
#include <optional>

#include "tools/peer/wire/Packet.h"
#include "tools/peer/wire/PacketReader.h"

namespace testsupport {

// A bare TCP client standing in for the lobby or the module: sends bytes, reads whole packets
// with a bounded wait.
class RawClient {
 public:
  explicit RawClient(std::uint16_t port) : socket_(io_) {
    socket_.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  }

  void send(const peer::Bytes& bytes) { asio::write(socket_, asio::buffer(bytes)); }
  void send(const peer::Packet& p) { send(p.encode()); }

  // The next packet, or nothing when none came in time (or the server closed the link).
  std::optional<peer::Packet> read(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (ready_.empty()) {
      if (closed_ || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
      bool done = false;
      socket_.async_read_some(asio::buffer(buffer_), [&](const asio::error_code& ec, std::size_t n) {
        done = true;
        if (ec) {
          closed_ = true;
          return;
        }
        for (peer::Packet& p : reader_.feed(buffer_.data(), n)) ready_.push_back(std::move(p));
      });
      io_.restart();
      io_.run_until(deadline);
      if (!done) {
        socket_.cancel();
        io_.restart();
        io_.run();  // let the cancelled read finish
        if (ready_.empty()) return std::nullopt;
      }
    }
    peer::Packet p = std::move(ready_.front());
    ready_.erase(ready_.begin());
    return p;
  }

  // Reads until a packet of that kind arrives; the others are dropped.
  std::optional<peer::Packet> readUntil(int main, int sub,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      std::optional<peer::Packet> p = read(left);
      if (!p) return std::nullopt;
      if (p->main == static_cast<std::uint32_t>(main) && p->sub == static_cast<std::uint32_t>(sub)) return p;
    }
    return std::nullopt;
  }

  bool closedByServer(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    while (!closed_) {
      if (!read(timeout)) break;
    }
    return closed_;
  }

  void close() {
    asio::error_code ignored;
    socket_.close(ignored);
  }

 private:
  asio::io_context io_;
  asio::ip::tcp::socket socket_;
  peer::PacketReader reader_;
  std::array<std::uint8_t, 8192> buffer_{};
  std::vector<peer::Packet> ready_;
  bool closed_ = false;
};

}  // namespace testsupport
