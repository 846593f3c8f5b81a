/*
 * Accepts clients on a loopback port, cuts their bytes into packets, records each one and then
 * passes it to the handler. Every client gets a Session, kept in sessions_ under its connection
 * number until it closes. Sockets and write queues are touched on the network thread only: send,
 * sendBytes and close post their work there and look the session up when it runs. mutex_ guards
 * the session map and the counter, and is released before the recorder or handler is called, so a
 * handler may call back into the server.
 */
#include "tools/peer/net/TcpServer.h"

#include <deque>
#include <iostream>
#include <stdexcept>

#include "tools/peer/wire/PacketReader.h"

namespace peer {

// One client's socket, packet reader and write queue. Each pending read or write holds a shared
// pointer to it, so it outlives its removal from sessions_ until the last callback has run.
class TcpServer::Session : public std::enable_shared_from_this<Session> {
 public:
  Session(TcpServer& server, asio::ip::tcp::socket socket, int id)
      : server_(server), socket_(std::move(socket)), id_(id) {}

  void start() { read(); }

  // A non-empty queue means a write is under way, and its completion sends the next entry. Two
  // overlapping async_write calls on one socket could mix their bytes.
  void write(Bytes bytes) {
    bool idle = queue_.empty();
    queue_.push_back(std::move(bytes));
    if (idle) writeNext();
  }

  // Reached from a failed read or write, from the server's close and from stop; closed_ lets only
  // the first call report the end to the server.
  void close() {
    if (closed_) return;
    closed_ = true;
    asio::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    server_.closed(id_);
  }

 private:
  void read() {
    auto self = shared_from_this();
    // A read may bring several packets or end in the middle of one, hence a reader per session.
    socket_.async_read_some(asio::buffer(buffer_), [this, self](const asio::error_code& ec, std::size_t n) {
      if (ec) {
        close();
        return;
      }
      for (Packet& p : reader_.feed(buffer_.data(), n)) {
        RecordedPacket rec;
        rec.fromClient = true;
        rec.link = server_.link_;
        rec.port = server_.port_;
        rec.connection = id_;
        rec.indexInConnection = received_++;
        rec.at = std::chrono::steady_clock::now();
        rec.packet = p;
        // Recorded before the handler runs, so a request stands in the record ahead of the replies
        // the handler sends.
        server_.recorder_.packet(std::move(rec));
        if (server_.handler_) {
          // An exception that left this callback would come out of the io_context's run and stop
          // the network thread.
          try {
            server_.handler_->onPacket(server_, id_, p);
          } catch (const std::exception& e) {
            std::cerr << "peer: " << linkName(server_.link_) << " handler failed on " << p.kind() << ": " << e.what()
                      << "\n";
          }
        }
        if (closed_) return;
      }
      read();
    });
  }

  void writeNext() {
    auto self = shared_from_this();
    asio::async_write(socket_, asio::buffer(queue_.front()), [this, self](const asio::error_code& ec, std::size_t) {
      if (ec) {
        queue_.clear();
        close();
        return;
      }
      // The write only refers to these bytes, so they must stay queued until it completes.
      queue_.pop_front();
      if (!queue_.empty()) writeNext();
    });
  }

  TcpServer& server_;
  asio::ip::tcp::socket socket_;
  int id_;
  int received_ = 0;
  bool closed_ = false;
  PacketReader reader_;
  std::array<std::uint8_t, 8192> buffer_{};
  std::deque<Bytes> queue_;
};

TcpServer::TcpServer(asio::io_context& io, Link link, std::uint16_t port, Recorder& recorder,
                     ConnectionHandler* handler)
    : io_(io), link_(link), recorder_(recorder), handler_(handler), acceptor_(io) {
  asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), port);
  // Each step runs only if the ones before it succeeded, so ec holds the first failure when it is
  // thrown.
  asio::error_code ec;
  acceptor_.open(at.protocol(), ec);
  if (!ec) acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor_.bind(at, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    throw std::runtime_error(std::string("cannot listen on 127.0.0.1:") + std::to_string(port) + " for the " +
                             linkName(link) + " server: " + ec.message());
  }
  // Asks the socket, because a requested port 0 is only now a real number.
  port_ = acceptor_.local_endpoint().port();
  accept();
}

TcpServer::~TcpServer() = default;

void TcpServer::accept() {
  acceptor_.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
    if (ec) return;  // closed by stop()
    int id = 0;
    std::shared_ptr<Session> session;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      id = nextConnection_++;
      session = std::make_shared<Session>(*this, std::move(socket), id);
      // Entered before onConnect so the handler can send at once; reading starts after it, so no
      // packet arrives ahead of onConnect.
      sessions_[id] = session;
    }
    recorder_.event(LinkEvent{LinkEvent::Kind::Connected, link_, port_, id});
    if (handler_) handler_->onConnect(*this, id);
    session->start();
    accept();
  });
}

// Erases first, so whoever reacts to the Closed event no longer finds the connection among the
// open ones.
void TcpServer::closed(int connection) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sessions_.erase(connection);
  }
  recorder_.event(LinkEvent{LinkEvent::Kind::Closed, link_, port_, connection});
  if (handler_) handler_->onClose(*this, connection);
}

void TcpServer::send(int connection, const Packet& packet) {
  RecordedPacket rec;
  rec.fromClient = false;
  rec.link = link_;
  rec.port = port_;
  rec.connection = connection;
  rec.at = std::chrono::steady_clock::now();
  rec.packet = packet;
  recorder_.packet(std::move(rec));
  sendBytes(connection, packet.encode());
}

void TcpServer::sendBytes(int connection, Bytes bytes) {
  asio::post(io_, [this, connection, bytes = std::move(bytes)]() mutable {
    std::shared_ptr<Session> s;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = sessions_.find(connection);
      if (it != sessions_.end()) s = it->second;
    }
    if (s) s->write(std::move(bytes));
  });
}

void TcpServer::close(int connection) {
  asio::post(io_, [this, connection] {
    std::shared_ptr<Session> s;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = sessions_.find(connection);
      if (it != sessions_.end()) s = it->second;
    }
    if (s) s->close();
  });
}

std::vector<int> TcpServer::openConnections() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<int> out;
  for (const auto& [id, s] : sessions_) out.push_back(id);
  return out;
}

int TcpServer::latestConnection() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Numbers only grow and the map is sorted, so the last key is the newest.
  return sessions_.empty() ? 0 : sessions_.rbegin()->first;
}

void TcpServer::stop() {
  asio::error_code ignored;
  acceptor_.close(ignored);
  std::map<int, std::shared_ptr<Session>> sessions;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Works on a copy, because each close erases its entry from sessions_ and takes mutex_ itself.
    sessions = sessions_;
  }
  handler_ = nullptr;  // no callbacks while tearing down
  for (auto& [id, s] : sessions) s->close();
}

}  // namespace peer
