#pragma once

#include <asio.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "tools/peer/Recorder.h"
#include "tools/peer/wire/Packet.h"

namespace peer {

class TcpServer;

// What a server does with its clients; called on the peer's network thread.
class ConnectionHandler {
 public:
  virtual ~ConnectionHandler() = default;
  virtual void onConnect(TcpServer& server, int connection) {}
  virtual void onPacket(TcpServer& server, int connection, const Packet& packet) {}
  virtual void onClose(TcpServer& server, int connection) {}
};

// A TCP server on 127.0.0.1 that frames packets, records every packet both ways and hands the
// received ones to its handler. Port 0 picks a free port.
class TcpServer {
 public:
  TcpServer(asio::io_context& io, Link link, std::uint16_t port, Recorder& recorder, ConnectionHandler* handler);
  ~TcpServer();
  TcpServer(const TcpServer&) = delete;
  TcpServer& operator=(const TcpServer&) = delete;

  Link link() const { return link_; }
  std::uint16_t port() const { return port_; }

  // Any thread. Unknown or closed connections drop the packet.
  void send(int connection, const Packet& packet);
  void sendBytes(int connection, Bytes bytes);
  void close(int connection);
  std::vector<int> openConnections() const;
  // The newest open connection, or 0.
  int latestConnection() const;

  // Network thread only (the peer stops its servers there).
  void stop();

 private:
  class Session;
  void accept();
  void closed(int connection);

  asio::io_context& io_;
  Link link_;
  Recorder& recorder_;
  ConnectionHandler* handler_;
  asio::ip::tcp::acceptor acceptor_;
  std::uint16_t port_ = 0;
  int nextConnection_ = 1;
  mutable std::mutex mutex_;
  std::map<int, std::shared_ptr<Session>> sessions_;
};

}  // namespace peer
