#pragma once

#include <asio.hpp>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/peer/PeerOptions.h"
#include "tools/peer/Recorder.h"
#include "tools/peer/net/TcpServer.h"
#include "tools/peer/web/WebReplies.h"
#include "tools/peer/web/WebService.h"

namespace peer {

class AccountBook;
class DealerLoginServer;
class DealerRoom;
class CameraRelay;
class Tracer;

// The whole peer: login, game, camera and small-game servers, the web service and the feedback
// endpoint, each on its own 127.0.0.1 port, on a network thread of their own. Construction
// listens on every port (throws std::runtime_error when one is taken); destruction tears down.
class Peer {
 public:
  explicit Peer(PeerOptions options = {});
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // The ports actually listened on (free ones filled in).
  const Ports& ports() const { return ports_; }
  static std::string host() { return "127.0.0.1"; }
  std::string webBaseUrl() const;
  // Every game server; the first is ports().game.
  std::vector<std::uint16_t> gamePorts() const;

  Recorder& recorder() { return recorder_; }
  WebReplies& webReplies() { return webReplies_; }
  // The server of a link (the first game server for Link::Game).
  TcpServer& server(Link link);
  TcpServer* gameServer(std::uint16_t port);

  // Any thread. connection 0 = the newest open connection of that link.
  void send(Link link, const Packet& packet, int connection = 0);
  void close(Link link, int connection = 0);

  const PeerOptions& options() const { return options_; }

 private:
  PeerOptions options_;
  Recorder recorder_;
  WebReplies webReplies_;
  asio::io_context io_;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
  std::unique_ptr<AccountBook> accounts_;
  std::unique_ptr<DealerLoginServer> dealerLogin_;
  std::vector<std::unique_ptr<DealerRoom>> dealerRooms_;
  std::unique_ptr<CameraRelay> cameraRelay_;
  std::unique_ptr<TcpServer> login_;
  std::vector<std::unique_ptr<TcpServer>> games_;
  std::unique_ptr<TcpServer> camera_;
  std::unique_ptr<TcpServer> smallGame_;
  std::unique_ptr<WebService> web_;
  std::unique_ptr<WebService> feedback_;
  std::unique_ptr<Tracer> tracer_;
  Ports ports_;
  std::thread thread_;
};

}  // namespace peer
