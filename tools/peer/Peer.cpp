/*
 * Builds the servers in the order their dependencies require, then starts the thread that runs
 * io_. In dealer mode the rooms, the camera relay and the login logic are plugged into the TCP
 * servers as handlers; otherwise those servers get none. The lookups find a server by link or
 * port, and send and close build on them. Destruction hands the stopping of the TCP servers to the
 * network thread before joining it.
 */
#include "tools/peer/Peer.h"

#include "tools/peer/Tracer.h"
#include "tools/peer/dealer/AccountBook.h"
#include "tools/peer/dealer/CameraRelay.h"
#include "tools/peer/dealer/DealerLoginServer.h"
#include "tools/peer/dealer/DealerRoom.h"

namespace peer {

Peer::Peer(PeerOptions options) : options_(std::move(options)) {
  // The recorder reads its listener without a lock, so it has to be set before any server exists
  // that could record.
  if (options_.trace) {
    tracer_ = std::make_unique<Tracer>();
    recorder_.setListener(tracer_.get());
  }
  const DealerSettings& dealer = options_.dealerSettings;
  if (options_.dealer) {
    accounts_ = std::make_unique<AccountBook>(dealer.accounts);
    for (const DealerRoomSettings& room : dealer.rooms) {
      // The room comes first because its server takes a raw pointer to it. Both lists grow
      // together, so games_[i] serves dealer.rooms[i], which the login list below relies on.
      dealerRooms_.push_back(std::make_unique<DealerRoom>(io_, room, dealer, *accounts_));
      games_.push_back(std::make_unique<TcpServer>(io_, Link::Game, room.port, recorder_, dealerRooms_.back().get()));
    }
    cameraRelay_ = std::make_unique<CameraRelay>();
  } else {
    games_.push_back(std::make_unique<TcpServer>(io_, Link::Game, options_.ports.game, recorder_, nullptr));
  }
  camera_ = std::make_unique<TcpServer>(io_, Link::Camera, options_.ports.camera, recorder_, cameraRelay_.get());
  smallGame_ = std::make_unique<TcpServer>(io_, Link::SmallGame, options_.ports.smallGame, recorder_, nullptr);
  if (options_.dealer) {
    std::vector<DealerLoginServer::Room> rooms;
    // Clients must be told the port really listened on, since a configured 0 means the system
    // picked one.
    for (std::size_t i = 0; i < dealer.rooms.size(); ++i) rooms.push_back({dealer.rooms[i], games_[i]->port()});
    // A camera port of 0 makes the room list carry an empty camera address.
    dealerLogin_ = std::make_unique<DealerLoginServer>(
        std::move(rooms), dealer.cameraInRooms ? camera_->port() : std::uint16_t(0), *accounts_);
    for (auto& room : dealerRooms_) {
      // The lambda keeps a raw pointer, so the login logic must exist by now. The network thread
      // starts only after this wiring is done.
      room->onCountChanged = [login = dealerLogin_.get()](const DealerRoom& r) {
        login->roomCountChanged(r.room().roomId, r.onlineCount());
      };
    }
  }
  login_ = std::make_unique<TcpServer>(io_, Link::Login, options_.ports.login, recorder_, dealerLogin_.get());
  web_ = std::make_unique<WebService>("web", options_.ports.web, recorder_, webReplies_);
  feedback_ = std::make_unique<WebService>("feedback", options_.ports.feedback, recorder_, webReplies_);

  ports_.login = login_->port();
  ports_.game = games_.empty() ? 0 : games_.front()->port();
  ports_.camera = camera_->port();
  ports_.smallGame = smallGame_->port();
  ports_.web = web_->port();
  ports_.feedback = feedback_->port();

  WebReplies::Settings web = options_.web;
  // An update address left at its default is pointed at this peer's own web service, whose port is
  // known only now. Any other value is kept.
  if (web.updateUrl == WebReplies::Settings{}.updateUrl) web.updateUrl = webBaseUrl() + "/download.html";
  webReplies_.configure(web);

  // Without the guard, run() would return as soon as no work was pending, and the thread would
  // end.
  work_.emplace(asio::make_work_guard(io_));
  thread_ = std::thread([this] { io_.run(); });
}

Peer::~Peer() {
  // Posted so that stopping cannot run at the same time as a handler on the network thread.
  // io_.stop() comes last because handlers still queued after it are not run.
  asio::post(io_, [this] {
    for (auto& room : dealerRooms_) room->stop();
    for (auto& g : games_) g->stop();
    login_->stop();
    camera_->stop();
    smallGame_->stop();
    io_.stop();
  });
  // The servers and rooms must outlive the thread that uses them, so it is joined before any
  // member is destroyed.
  thread_.join();
  web_->stop();
  feedback_->stop();
  recorder_.stop();
}

std::string Peer::webBaseUrl() const { return "http://127.0.0.1:" + std::to_string(ports_.web); }

std::vector<std::uint16_t> Peer::gamePorts() const {
  std::vector<std::uint16_t> out;
  for (const auto& g : games_) out.push_back(g->port());
  return out;
}

TcpServer& Peer::server(Link link) {
  switch (link) {
    case Link::Login:
      return *login_;
    case Link::Game:
      return *games_.front();
    case Link::Camera:
      return *camera_;
    case Link::SmallGame:
      return *smallGame_;
  }
  // Reached only by a value outside the enumeration.
  return *login_;
}

TcpServer* Peer::gameServer(std::uint16_t port) {
  for (auto& g : games_) {
    if (g->port() == port) return g.get();
  }
  return nullptr;
}

void Peer::send(Link link, const Packet& packet, int connection) {
  TcpServer& s = server(link);
  s.send(connection ? connection : s.latestConnection(), packet);
}

void Peer::close(Link link, int connection) {
  TcpServer& s = server(link);
  s.close(connection ? connection : s.latestConnection());
}

}  // namespace peer
