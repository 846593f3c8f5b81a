/*
 * Turns room packets into seat changes and moves of a hand, and sends the answers through one
 * path. A connection maps to a person's id in visits_, and that id to a table in tables_; onPacket
 * needs both before it acts on anything but a room login. Sitting down leads through
 * robotsGetReady, maybeStart and startHand to drive, which sets a timer for the next move until
 * the hand is over and finishHand scores it. Delayed work finds its table again by id and
 * generation, and a move also compares handStep, so late timers do nothing.
 */
#include "tools/peer/dealer/DealerRoom.h"

#include <algorithm>
#include <iostream>
#include <limits>

#include "tools/peer/wire/Layout.h"
#include "tools/peer/wire/MessageCodec.h"

namespace peer {
namespace {

using nlohmann::json;

// Values of actionType in 2/3. onPacket acts on 1, 2, 4 and 8 from the client; 5 and 6 are only
// sent, for a robot that drops out and returns.
constexpr int kSitDown = 1, kStandUp = 2, kReady = 4, kNetCut = 5, kNetBack = 6, kAutoSitDown = 8;
constexpr int kErrorCannotSit = 3;
constexpr int kInRoom = 0, kSeated = 1, kReadyStatus = 2, kOffline = 4, kPlaying = 5;

// Totals are kept in 64 bits but go out in 32, so a value out of range stops at the limit:
// 3000000000 is sent as 2147483647, not as a negative number.
std::int32_t clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The room id is added to a fixed seed so that rooms do not deal the same cards: seed 7 gives room
// 1 the value 8 and room 4 the value 11. seeds_ reads room_, so room_ must stay declared before
// it. settings and accounts are held by reference and must outlive the room.
DealerRoom::DealerRoom(asio::io_context& io, DealerRoomSettings room, const DealerSettings& settings,
                       AccountBook& accounts)
    : io_(io),
      room_(std::move(room)),
      settings_(settings),
      accounts_(accounts),
      seeds_(settings.seed ? settings.seed + static_cast<std::uint32_t>(room_.roomId) : std::random_device{}()) {}

DealerRoom::~DealerRoom() = default;

void DealerRoom::stop() {
  for (auto& [id, t] : tables_) {
    for (const auto& timer : t.timers) timer->cancel();
    t.timers.clear();
  }
}

// Id 0 marks a connection that has not logged in to the room yet.
void DealerRoom::onConnect(TcpServer& server, int connection) {
  server_ = &server;
  visits_[connection] = 0;
}

// A newer login may have taken the table over, so the table is touched only if it still belongs to
// the connection that closed.
void DealerRoom::onClose(TcpServer&, int connection) {
  auto it = visits_.find(connection);
  if (it == visits_.end()) return;
  int chrId = it->second;
  visits_.erase(it);
  auto t = tables_.find(chrId);
  if (t == tables_.end() || t->second.connection != connection) return;
  t->second.connection = 0;
  // A running hand waits for the person to come back; anything else ends with the visit.
  if (!t->second.hand) dropTable(chrId);
}

// Takes the id by value because the erase destroys the table; a caller must not use its Table
// reference afterwards.
void DealerRoom::dropTable(int chrId) {
  auto it = tables_.find(chrId);
  if (it == tables_.end()) return;
  for (const auto& timer : it->second.timers) timer->cancel();
  tables_.erase(it);
  countMayHaveChanged();
}

int DealerRoom::onlineCount() const {
  int n = 0;
  // A table counts as 3 while the person is present or a hand runs, and as 0 after the person left
  // the room with 2/5.
  for (const auto& [id, t] : tables_) n += t.entered || t.hand ? 1 + static_cast<int>(t.robots.size()) : 0;
  return n;
}

void DealerRoom::countMayHaveChanged() {
  const int now = onlineCount();
  if (now == lastCount_) return;
  lastCount_ = now;
  if (onCountChanged) onCountChanged(*this);
}

// Does nothing while the person is away (connection 0), so the code that runs a hand need not ask
// whether anyone is listening.
void DealerRoom::send(Table& t, int main, int sub, std::uint32_t remain, const json& fields) {
  const Layout* layout = findLayout(main, sub, Direction::ToClient);
  if (!layout || !server_ || t.connection == 0) return;
  server_->send(t.connection, makePacket(static_cast<std::uint32_t>(main), static_cast<std::uint32_t>(sub), remain,
                                         MessageCodec::encode(*layout, fields)));
}

void DealerRoom::sendAll(Table& t, const std::vector<Outgoing>& out) {
  for (const Outgoing& o : out) send(t, o.main, o.sub, o.remain, o.fields);
}

// Runs action on the table after ms, from the io_context and not inside this call, even for a
// delay of 0. The handler keeps id and generation instead of the reference, since the table may be
// dropped, or dropped and made anew, before the timer fires.
void DealerRoom::later(Table& t, int ms, std::function<void(Table&)> action) {
  auto timer = std::make_shared<asio::steady_timer>(io_, std::chrono::milliseconds(ms < 0 ? 0 : ms));
  t.timers.insert(timer);
  int chrId = t.chrId, generation = t.generation;
  timer->async_wait([this, chrId, generation, timer, action = std::move(action)](const asio::error_code& ec) {
    if (ec) return;
    auto it = tables_.find(chrId);
    if (it == tables_.end() || it->second.generation != generation) return;
    // Forgotten before the action runs, so the set holds just the timers dropTable and stop may
    // still have to cancel.
    it->second.timers.erase(timer);
    action(it->second);
  });
}

json DealerRoom::userInfo(const Table& t, const Player& p) const {
  json j{{"_socketIndex", t.connection},
         {"_chrId", p.chrId},
         {"_nikeName", p.nikeName},
         {"_ip", "127.0.0.1"},
         {"score", clamp32(p.score)},
         {"gold", clamp32(p.gold)},
         {"sex", p.sex},
         {"_picType", p.picType},
         {"_level", p.level},
         {"_desk", p.desk},
         {"_btPlayOrd", p.chair},
         {"_statue", p.status},
         {"_isNetCut", p.status == kOffline ? 1 : 0},
         {"_winCount", p.wins},
         {"_lostCount", p.losses},
         {"_dogFall", p.draws},
         {"_escCount", p.flees}};
  if (p.picType != 0 && !p.picUrl.empty()) j["_picUrl"] = p.picUrl;
  return j;
}

void DealerRoom::seatAction(Table& t, const Player& p, int action) {
  send(t, 2, 3, 0, {{"userId", p.chrId}, {"actionType", action}, {"desk", p.desk}, {"_btPlayOrd", p.chair}});
}

void DealerRoom::onPacket(TcpServer& server, int connection, const Packet& packet) {
  server_ = &server;
  auto visit = visits_.find(connection);
  if (visit == visits_.end()) return;
  const Layout* layout = findLayout(static_cast<int>(packet.main), static_cast<int>(packet.sub), Direction::ToServer);
  if (!layout) return;
  json f = MessageCodec::decode(*layout, packet.payload);
  if (f.contains("_missing")) {
    std::cerr << "peer: dealer room " << room_.roomId << " dropped a short " << packet.kind() << "\n";
    return;
  }
  if (packet.main == 2 && packet.sub == 1) {
    auto left = tables_.find(visit->second);
    // A login is taken once per visit, and again only after 2/5 cleared entered; a repeated one in
    // between is ignored.
    if (visit->second == 0 || (left != tables_.end() && !left->second.entered)) enter(connection, f);
    countMayHaveChanged();
    return;
  }
  auto found = tables_.find(visit->second);
  // Packets of an older connection stop here once a newer login holds the table.
  if (found == tables_.end() || found->second.connection != connection || !found->second.entered) return;
  Table& t = found->second;
  if (packet.main == 2 && packet.sub == 3) {
    // The client may act for its own person only, not for the robots.
    if (f["userId"] != t.person.chrId) return;
    int action = f["actionType"];
    if (action == kSitDown) sitDown(t, f["desk"], f["_btPlayOrd"], f.value("password", std::string()));
    if (action == kAutoSitDown && room_.roomType == 1) sitDown(t, 0, 0, "");
    if (action == kReady) ready(t);
    if (action == kStandUp) standUp(t);
  } else if (packet.main == 2 && packet.sub == 5) {
    // Leaving during a hand pays the penalty. The table itself stays, so a later login on this
    // visit finds the same points and seats through comeBack.
    abortHand(t);
    t.entered = false;
    countMayHaveChanged();
  } else if (packet.main == 4 && packet.sub == 110 && t.hand) {
    std::vector<Outgoing> out = t.hand->personPlays(f["seat"], f["card"]);
    // A refused card leaves handStep alone, so the turn timer already running still counts.
    if (out.empty()) return;
    sendAll(t, out);
    drive(t);
  } else if (packet.main == 4 && packet.sub == 111 && t.hand) {
    // An answer that arrives after the prompt timed out must not reach drive, which would restart
    // the wait for whatever the hand needs now.
    if (t.hand->waiting() != HandPlay::Waiting::PersonClaim) return;
    sendAll(t, t.hand->personAnswers(f["code"], f["seat"], f["cpgDataListOb"]));
    drive(t);
  }
}

// Either hands an existing table to this connection or builds a new one. Id 0 is turned away
// because visits_ uses it for "not logged in". An id missing from the account book plays as a
// guest: 77 becomes "guest77" with 9720 gold.
void DealerRoom::enter(int connection, const json& f) {
  int id = f["_chrId"];
  if (id == 0) return;
  visits_[connection] = id;
  auto existing = tables_.find(id);
  if (existing != tables_.end()) {
    Table& t = existing->second;
    t.connection = connection;  // the newest login takes the table over
    t.entered = true;
    comeBack(t);
    return;
  }
  Table& t = tables_[id];
  t.chrId = id;
  t.generation = ++generations_;
  t.connection = connection;
  t.entered = true;
  t.rng.seed(seeds_());
  Player& p = t.person;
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
    Player& robot = t.robots[i];
    robot.chrId = r.chrId;
    robot.nikeName = r.nikeName;
    robot.sex = r.sex;
    robot.gold = r.gold;
  }
  sendDesks(t);
  for (Player& robot : t.robots) send(t, 2, 2, 0, userInfo(t, robot));  // the others first: the hall seats them
  send(t, 2, 2, 1, userInfo(t, p));
}

void DealerRoom::sendDesks(Table& t) {
  if (room_.roomType != 2) return;
  for (const DealerDesk& d : room_.desks) {
    send(t, 2, 12, 0,
         {{"iRoomID", room_.roomId},
          {"iUserID", d.creatorId},
          {"iTableID", d.tableId},
          {"szTableName", d.name},
          {"szPassword", d.password},
          {"iMinPos", d.minPos},
          {"iBaseScore", d.baseScore},
          {"bVipSort", d.vip ? 1 : 0}});
  }
}

// Repeats the login packets, then restores as much as there is: nothing for a person not seated,
// an empty 3/1 when no hand runs, otherwise the snapshot.
void DealerRoom::comeBack(Table& t) {
  sendDesks(t);
  for (Player& robot : t.robots) send(t, 2, 2, 0, userInfo(t, robot));
  send(t, 2, 2, 1, userInfo(t, t.person));
  if (t.person.status == kInRoom) return;
  if (!t.hand) {
    send(t, 3, 1, 0, json::object());
    later(t, settings_.robotDelayMs, [this](Table& table) { robotsGetReady(table); });
    return;
  }
  send(t, 3, 1, 0, {{"snapshot", t.hand->snapshot()}});
  drive(t);  // the person's turn or prompt gets its full time again
}

// Requests that make no sense now (hand running, already seated, chair outside 0 to 2) are ignored
// silently; an unknown table or a wrong password is answered with 2/4. Rooms of type 2 look the
// table up by its id, the others accept 0 to deckCount - 1.
void DealerRoom::sitDown(Table& t, int table, int chair, const std::string& password) {
  if (t.hand || chair < 0 || chair > 2 || table < 0 || t.person.status != kInRoom) return;
  if (room_.roomType == 2) {
    auto desk = std::find_if(room_.desks.begin(), room_.desks.end(),
                             [table](const DealerDesk& d) { return d.tableId == table; });
    if (desk == room_.desks.end()) {
      send(t, 2, 4, 0, {{"typer", kErrorCannotSit}, {"text", "没有这张桌子"}});
      return;
    }
    if (!desk->password.empty() && desk->password != password) {
      send(t, 2, 4, 0, {{"typer", kErrorCannotSit}, {"text", "桌子密码错误"}});
      return;
    }
  } else if (table >= room_.deskCount) {
    send(t, 2, 4, 0, {{"typer", kErrorCannotSit}, {"text", "没有这张桌子"}});
    return;
  }
  Player& p = t.person;
  p.desk = table;
  p.chair = chair;
  p.status = kSeated;
  seatAction(t, p, kSitDown);
  send(t, 3, 1, 0, json::object());  // no hand to restore
  // The robots fill the two chairs left, in order: with the person on chair 1 they get 0 and 2,
  // with the person on chair 0 they get 1 and 2.
  int other = 0;
  for (Player& r : t.robots) {
    if (other == chair) ++other;
    r.desk = table;
    r.chair = other++;
    r.status = kSeated;
    seatAction(t, r, kSitDown);
  }
  later(t, settings_.robotDelayMs, [this](Table& seated) { robotsGetReady(seated); });
}

// Skips robots that are not merely seated, so an extra timer does no harm. The person may get
// ready before or after them; whoever comes last starts the hand through maybeStart.
void DealerRoom::robotsGetReady(Table& t) {
  for (Player& r : t.robots) {
    if (r.status != kSeated) continue;
    r.status = kReadyStatus;
    seatAction(t, r, kReady);
  }
  maybeStart(t);
}

void DealerRoom::ready(Table& t) {
  if (t.hand || t.person.status != kSeated) return;
  t.person.status = kReadyStatus;
  seatAction(t, t.person, kReady);
  maybeStart(t);
}

void DealerRoom::maybeStart(Table& t) {
  if (t.hand || t.person.status != kReadyStatus) return;
  for (const Player& r : t.robots) {
    if (r.status != kReadyStatus) return;
  }
  // startHand checks the same conditions again, because the person can stand up during the pause
  // and two of these timers can be pending at once.
  later(t, settings_.robotDelayMs, [this](Table& table) { startHand(table); });
}

void DealerRoom::startHand(Table& t) {
  if (t.hand || t.person.status != kReadyStatus) return;
  for (const Player& r : t.robots) {
    if (r.status != kReadyStatus) return;
  }
  // The first hand after sitting down has the person as banker, then the role moves one chair on:
  // after chair 2 comes (2 + 1) % 3 = 0.
  int banker = t.lastBanker < 0 ? t.person.chair : (t.lastBanker + 1) % 3;
  t.lastBanker = banker;
  t.person.status = kPlaying;
  for (Player& r : t.robots) r.status = kPlaying;
  send(t, 2, 6, static_cast<std::uint32_t>(t.person.desk), json::object());
  DealtCards dealt;
  if (!settings_.decks.empty()) {
    // decksDealt_ is shared by the tables of the room: with two stacked decks the third hand dealt
    // takes the first deck again.
    dealt = Deck::stacked(settings_.decks[decksDealt_++ % settings_.decks.size()], banker);
  } else {
    dealt = Deck::deal(t.rng, banker);
  }
  t.hand.emplace(std::move(dealt), t.person.chair, HandOptions{room_.roomMode, t.pot, std::max(1, room_.baseRate)});
  sendAll(t, t.hand->start());
  drive(t);
}

// Must follow each change to the hand. Raising handStep cancels the older wait in effect: if the
// person plays while the timer of step 5 runs, the step becomes 6 and that timer finds no match.
void DealerRoom::drive(Table& t) {
  if (!t.hand) return;
  int step = ++t.handStep;
  auto whenCurrent = [this, step](std::vector<Outgoing> (HandPlay::*move)()) {
    return [this, step, move](Table& table) {
      if (!table.hand || table.handStep != step) return;
      sendAll(table, ((*table.hand).*move)());
      flakyNet(table, false);
      drive(table);
    };
  };
  switch (t.hand->waiting()) {
    case HandPlay::Waiting::Table:
      later(t, settings_.robotDelayMs, whenCurrent(&HandPlay::step));
      break;
    case HandPlay::Waiting::PersonPlay:
      later(t, settings_.turnTimeoutMs, whenCurrent(&HandPlay::personTimedOut));
      break;
    case HandPlay::Waiting::PersonClaim:
      later(t, settings_.claimTimeoutMs, whenCurrent(&HandPlay::personTimedOut));
      break;
    case HandPlay::Waiting::Over:
      finishHand(t);
      break;
  }
}

// Now and then a robot's connection drops (2/3 action 5) and comes back (action 6) a few moves
// later; the robot plays on meanwhile, as a server plays for a player who is away.
void DealerRoom::flakyNet(Table& t, bool handOver) {
  if (!settings_.flakyRobots) return;
  for (Player& r : t.robots) {
    // An away robot returns on a roll of one in three; at the end of a hand the roll is skipped.
    // These rolls use the table's rng, which also shuffles, so the setting changes later deals of
    // a seeded run.
    if (r.status == kOffline && (handOver || t.rng() % 3 == 0)) {
      r.status = kPlaying;
      seatAction(t, r, kNetBack);
      return;
    }
  }
  // One move in six tries a cut and then picks one of the two robots, so either has a chance of
  // about one in twelve.
  if (handOver || t.rng() % 6 != 0) return;
  Player& r = t.robots[t.rng() % 2];
  if (r.status != kPlaying) return;
  r.status = kOffline;
  seatAction(t, r, kNetCut);
}

// Changes the table's copy only. Nothing here writes to the account book, so a new table starts
// from the gold the book holds.
void DealerRoom::addPoints(Player& p, std::int64_t points) {
  if (room_.goldRoom) {
    p.gold += points;
  } else {
    p.score += points;
  }
}

void DealerRoom::finishHand(Table& t) {
  flakyNet(t, true);
  // The results are read before the reset destroys the hand.
  int winner = t.hand->winner();
  std::array<std::int64_t, 3> gains = t.hand->gains();
  t.pot = t.hand->potAfter();
  t.hand.reset();
  ++t.handStep;
  ++t.handsPlayed;
  // The table is free before anyone's next ready: a ready while it still plays shows nothing.
  send(t, 2, 7, static_cast<std::uint32_t>(t.person.desk), json::object());
  // Everyone goes back to seated, so the next hand needs a new ready from all three. A negative
  // winner makes it a draw for each of them.
  auto score = [&](Player& p) {
    p.status = kSeated;
    std::int64_t points = p.chair >= 0 && p.chair < 3 ? gains[static_cast<std::size_t>(p.chair)] : 0;
    bool won = winner >= 0 && p.chair == winner;
    bool lost = winner >= 0 && !won;
    ++(won ? p.wins : lost ? p.losses : p.draws);
    addPoints(p, points);
    send(t, 2, 8, 0,
         {{"userId", p.chrId},
          {"addPoint", clamp32(points)},
          {"isWin", won ? 1 : 0},
          {"isLost", lost ? 1 : 0},
          {"isDraw", winner < 0 ? 1 : 0}});
  };
  score(t.person);
  for (Player& r : t.robots) score(r);
  if (t.connection == 0) {
    // The person never came back: the table goes once this move is over.
    int chrId = t.chrId, generation = t.generation;
    // Posted, not called directly, because callers up the stack still hold the table. The person
    // may log in before it runs, hence the second look at the connection.
    asio::post(io_, [this, chrId, generation] {
      auto it = tables_.find(chrId);
      if (it != tables_.end() && it->second.generation == generation && it->second.connection == 0) dropTable(chrId);
    });
    return;
  }
  later(t, settings_.robotDelayMs, [this](Table& table) { robotsGetReady(table); });
}

// Used when the person leaves or stands up, so no timer for the robots' next ready is set. The
// penalty has a factor of 2 and halves exactly: at base rate 2 the person loses 4 times kWinHuXi
// and each robot gains 2 times.
void DealerRoom::abortHand(Table& t) {
  if (!t.hand) return;
  flakyNet(t, true);
  t.hand.reset();
  ++t.handStep;
  send(t, 2, 7, static_cast<std::uint32_t>(t.person.desk), json::object());
  // Leaving a running hand costs what a win of the least 胡息 would, paid to the robots.
  std::int64_t penalty = static_cast<std::int64_t>(rules::kWinHuXi) * std::max(1, room_.baseRate) * 2;
  ++t.person.flees;
  addPoints(t.person, -penalty);
  send(t, 2, 8, 0, {{"userId", t.person.chrId}, {"addPoint", clamp32(-penalty)}, {"isFlee", 1}});
  for (Player& r : t.robots) {
    addPoints(r, penalty / 2);
    send(t, 2, 8, 0, {{"userId", r.chrId}, {"addPoint", clamp32(penalty / 2)}});
  }
  t.person.status = kSeated;
  for (Player& r : t.robots) r.status = kSeated;
}

void DealerRoom::standUp(Table& t) {
  if (t.person.status == kInRoom) return;
  // Comes first: it still needs the desk number, and it sets the person to seated, which would
  // undo the status set below.
  abortHand(t);
  seatAction(t, t.person, kStandUp);
  t.person.status = kInRoom;
  t.person.desk = -1;
  t.person.chair = -1;
  t.lastBanker = -1;
  // In an automatic room any reported stand-up sends the client out of the room: robots stay put.
  if (room_.roomType == 1) return;
  for (Player& r : t.robots) {
    if (r.status == kInRoom) continue;
    seatAction(t, r, kStandUp);
    r.status = kInRoom;
    r.desk = -1;
    r.chair = -1;
  }
}

}  // namespace peer
