#include "tools/peer/dealer/DealerRoom.h"

#include <iostream>

#include "tools/peer/wire/Layout.h"
#include "tools/peer/wire/MessageCodec.h"

namespace peer {
namespace {

using nlohmann::json;

constexpr int kSitDown = 1, kStandUp = 2, kReady = 4, kAutoSitDown = 8;

}  // namespace

DealerRoom::DealerRoom(asio::io_context& io, DealerRoomSettings room, const DealerSettings& settings,
                       AccountBook& accounts)
    : io_(io),
      room_(std::move(room)),
      settings_(settings),
      accounts_(accounts),
      seeds_(settings.seed ? settings.seed + static_cast<std::uint32_t>(room_.roomId) : std::random_device{}()) {}

DealerRoom::~DealerRoom() = default;

void DealerRoom::stop() {
  for (auto& [id, v] : visits_) {
    for (const auto& t : v.timers) t->cancel();
    v.timers.clear();
  }
}

void DealerRoom::onConnect(TcpServer& server, int connection) {
  server_ = &server;
  Visit& v = visits_[connection];
  v.connection = connection;
  v.rng.seed(seeds_());
}

void DealerRoom::onClose(TcpServer&, int connection) {
  auto it = visits_.find(connection);
  if (it == visits_.end()) return;
  for (const auto& t : it->second.timers) t->cancel();
  visits_.erase(it);
}

void DealerRoom::send(Visit& v, int main, int sub, std::uint32_t remain, const json& fields) {
  const Layout* layout = findLayout(main, sub, Direction::ToClient);
  if (!layout || !server_) return;
  server_->send(v.connection, makePacket(static_cast<std::uint32_t>(main), static_cast<std::uint32_t>(sub), remain,
                                         MessageCodec::encode(*layout, fields)));
}

void DealerRoom::sendAll(Visit& v, const std::vector<Outgoing>& out) {
  for (const Outgoing& o : out) send(v, o.main, o.sub, o.remain, o.fields);
}

void DealerRoom::later(Visit& v, int ms, std::function<void(Visit&)> action) {
  auto timer = std::make_shared<asio::steady_timer>(io_, std::chrono::milliseconds(ms < 0 ? 0 : ms));
  v.timers.insert(timer);
  int connection = v.connection;
  timer->async_wait([this, connection, timer, action = std::move(action)](const asio::error_code& ec) {
    if (ec) return;
    auto it = visits_.find(connection);
    if (it == visits_.end()) return;
    it->second.timers.erase(timer);
    action(it->second);
  });
}

json DealerRoom::userInfo(const Visit& v, const Player& p) const {
  json j{{"_socketIndex", v.connection},
         {"_chrId", p.chrId},
         {"_nikeName", p.nikeName},
         {"_ip", "127.0.0.1"},
         {"score", p.score},
         {"gold", p.gold},
         {"sex", p.sex},
         {"_picType", p.picType},
         {"_level", p.level},
         {"_desk", p.desk},
         {"_btPlayOrd", p.chair},
         {"_statue", p.status},
         {"_winCount", p.wins},
         {"_lostCount", p.losses},
         {"_dogFall", p.draws},
         {"_escCount", p.flees}};
  if (p.picType != 0 && !p.picUrl.empty()) j["_picUrl"] = p.picUrl;
  return j;
}

void DealerRoom::seatAction(Visit& v, const Player& p, int action) {
  send(v, 2, 3, 0, {{"userId", p.chrId}, {"actionType", action}, {"desk", p.desk}, {"_btPlayOrd", p.chair}});
}

void DealerRoom::onPacket(TcpServer& server, int connection, const Packet& packet) {
  server_ = &server;
  auto it = visits_.find(connection);
  if (it == visits_.end()) return;
  Visit& v = it->second;
  const Layout* layout = findLayout(static_cast<int>(packet.main), static_cast<int>(packet.sub), Direction::ToServer);
  if (!layout) return;
  json f = MessageCodec::decode(*layout, packet.payload);
  if (f.contains("_missing")) {
    std::cerr << "peer: dealer room " << room_.roomId << " dropped a short " << packet.kind() << "\n";
    return;
  }
  if (packet.main == 2 && packet.sub == 1) {
    enter(v, f);
    return;
  }
  if (!v.entered) return;
  if (packet.main == 2 && packet.sub == 3) {
    if (f["userId"] != v.person.chrId) return;
    int action = f["actionType"];
    if (action == kSitDown) sitDown(v, f["desk"], f["_btPlayOrd"]);
    if (action == kAutoSitDown && room_.roomType == 1) sitDown(v, 0, 0);
    if (action == kReady) ready(v);
    if (action == kStandUp) standUp(v);
  } else if (packet.main == 2 && packet.sub == 5) {
    abortHand(v);
    v.entered = false;
  } else if (packet.main == 4 && packet.sub == 110 && v.hand) {
    std::vector<Outgoing> out = v.hand->personPlays(f["seat"], f["card"]);
    if (out.empty()) return;
    sendAll(v, out);
    drive(v);
  } else if (packet.main == 4 && packet.sub == 111 && v.hand) {
    if (v.hand->waiting() != HandPlay::Waiting::PersonClaim) return;
    sendAll(v, v.hand->personAnswers(f["code"], f["seat"]));
    drive(v);
  }
}

void DealerRoom::enter(Visit& v, const json& f) {
  if (v.entered) return;
  v.entered = true;
  int id = f["_chrId"];
  Player& p = v.person;
  p = Player{};
  p.chrId = id;
  if (const DealerAccount* a = accounts_.byId(id)) {
    p.nikeName = a->userName;
    p.sex = a->sex;
    p.gold = a->gold;
    p.level = a->level;
    p.picType = a->picType;
    p.picUrl = a->picUrl;
  } else {
    p.nikeName = "guest" + std::to_string(id);
    p.sex = 1;
    p.gold = 9720;
  }
  for (std::size_t i = 0; i < 2; ++i) {
    const DealerRobot& r = settings_.robots[i];
    Player& robot = v.robots[i];
    robot = Player{};
    robot.chrId = r.chrId;
    robot.nikeName = r.nikeName;
    robot.sex = r.sex;
    robot.gold = r.gold;
    send(v, 2, 2, 0, userInfo(v, robot));  // the others first: the hall seats whoever is listed
  }
  send(v, 2, 2, 1, userInfo(v, p));
}

void DealerRoom::sitDown(Visit& v, int table, int chair) {
  if (v.hand || chair < 0 || chair > 2 || table < 0 || v.person.status != 0) return;
  Player& p = v.person;
  p.desk = table;
  p.chair = chair;
  p.status = 1;
  seatAction(v, p, kSitDown);
  send(v, 3, 1, 0, json::object());  // no hand to restore
  int other = 0;
  for (Player& r : v.robots) {
    if (other == chair) ++other;
    r.desk = table;
    r.chair = other++;
    r.status = 1;
    seatAction(v, r, kSitDown);
  }
  later(v, settings_.robotDelayMs, [this](Visit& visit) { robotsGetReady(visit); });
}

void DealerRoom::robotsGetReady(Visit& v) {
  for (Player& r : v.robots) {
    if (r.status != 1) continue;
    r.status = 2;
    seatAction(v, r, kReady);
  }
  maybeStart(v);
}

void DealerRoom::ready(Visit& v) {
  if (v.hand || v.person.status != 1) return;
  v.person.status = 2;
  seatAction(v, v.person, kReady);
  maybeStart(v);
}

void DealerRoom::maybeStart(Visit& v) {
  if (v.hand || v.person.status != 2) return;
  for (const Player& r : v.robots) {
    if (r.status != 2) return;
  }
  later(v, settings_.robotDelayMs, [this](Visit& visit) { startHand(visit); });
}

void DealerRoom::startHand(Visit& v) {
  if (v.hand || v.person.status != 2) return;
  for (const Player& r : v.robots) {
    if (r.status != 2) return;
  }
  int banker = v.lastBanker < 0 ? v.person.chair : (v.lastBanker + 1) % 3;
  v.lastBanker = banker;
  v.person.status = 5;
  for (Player& r : v.robots) r.status = 5;
  send(v, 2, 6, static_cast<std::uint32_t>(v.person.desk), json::object());
  v.hand.emplace(Deck::deal(v.rng, banker), v.person.chair, static_cast<std::uint32_t>(v.rng()));
  sendAll(v, v.hand->start());
  drive(v);
}

void DealerRoom::drive(Visit& v) {
  if (!v.hand) return;
  int step = ++v.handStep;
  auto whenCurrent = [this, step](std::vector<Outgoing> (HandPlay::*move)()) {
    return [this, step, move](Visit& visit) {
      if (!visit.hand || visit.handStep != step) return;
      sendAll(visit, ((*visit.hand).*move)());
      drive(visit);
    };
  };
  switch (v.hand->waiting()) {
    case HandPlay::Waiting::Table:
      later(v, settings_.robotDelayMs, whenCurrent(&HandPlay::step));
      break;
    case HandPlay::Waiting::PersonPlay:
      later(v, settings_.turnTimeoutMs, whenCurrent(&HandPlay::personTimedOut));
      break;
    case HandPlay::Waiting::PersonClaim:
      later(v, settings_.claimTimeoutMs, whenCurrent(&HandPlay::personTimedOut));
      break;
    case HandPlay::Waiting::Over:
      finishHand(v);
      break;
  }
}

void DealerRoom::finishHand(Visit& v) {
  v.hand.reset();
  ++v.handStep;
  ++v.handsPlayed;
  // The table is free before anyone's next ready: a ready while it still plays shows nothing.
  send(v, 2, 7, static_cast<std::uint32_t>(v.person.desk), json::object());
  auto drawn = [this, &v](Player& p) {
    p.status = 1;
    ++p.draws;
    send(v, 2, 8, 0, {{"userId", p.chrId}, {"addPoint", 0}, {"isDraw", 1}});
  };
  drawn(v.person);
  for (Player& r : v.robots) drawn(r);
  later(v, settings_.robotDelayMs, [this](Visit& visit) { robotsGetReady(visit); });
}

void DealerRoom::abortHand(Visit& v) {
  if (!v.hand) return;
  v.hand.reset();
  ++v.handStep;
  send(v, 2, 7, static_cast<std::uint32_t>(v.person.desk), json::object());
  ++v.person.flees;
  send(v, 2, 8, 0, {{"userId", v.person.chrId}, {"addPoint", 0}, {"isFlee", 1}});
  v.person.status = 1;
  for (Player& r : v.robots) r.status = 1;
}

void DealerRoom::standUp(Visit& v) {
  if (v.person.status == 0) return;
  abortHand(v);
  seatAction(v, v.person, kStandUp);
  v.person.status = 0;
  v.person.desk = -1;
  v.person.chair = -1;
  // In an automatic room any reported stand-up sends the client out of the room: robots stay put.
  if (room_.roomType == 1) return;
  for (Player& r : v.robots) {
    if (r.status == 0) continue;
    seatAction(v, r, kStandUp);
    r.status = 0;
    r.desk = -1;
    r.chair = -1;
  }
}

}  // namespace peer
