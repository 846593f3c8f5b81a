// The dealer over loopback: the login server's rooms, and a person's client (a mirror of the
// client's table) playing whole hands in the rooms' game servers: results and scores, continue and
// rest, a stand-up during a hand, password tables, a reconnection into the running hand, robots
// whose connection comes and goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "tests/tools/peer/RawClient.h"
#include "tests/tools/peer/StackedDecks.h"
#include "tests/tools/peer/TableMirror.h"
#include "tests/support/peer/LocalPeer.h"
#include "tools/peer/dealer/Robot.h"
#include "tools/peer/dealer/Rules.h"
#include "tools/peer/wire/Layout.h"
#include "tools/peer/wire/MessageCodec.h"

namespace {

using nlohmann::json;
using testsupport::RawClient;
using testsupport::TableMirror;

// The account that logs in as "tester", also the owner of the last table in the player-created
// room.
constexpr int kMe = 80358;

// The layout is dereferenced unchecked, so each main/sub pair passed here must have a to-server
// layout.
peer::Packet request(int main, int sub, const json& fields) {
  return peer::makePacket(main, sub, 0,
                          peer::MessageCodec::encode(*peer::findLayout(main, sub, peer::Direction::ToServer), fields));
}

// A packet without a to-client layout decodes to an empty object, so a reader can pass over it and
// go on.
json decode(const peer::Packet& p) {
  const peer::Layout* layout =
      peer::findLayout(static_cast<int>(p.main), static_cast<int>(p.sub), peer::Direction::ToClient);
  return layout ? peer::MessageCodec::decode(*layout, p.payload) : json::object();
}

// The fixed seed repeats the deals from run to run. One-minute limits leave the person's turns and
// claims open long enough for the test, and not a timeout, to decide them.
testsupport::LocalPeer::Options dealerOptions() {
  testsupport::LocalPeer::Options options;
  options.dealer = true;
  options.dealerSettings.seed = 42;
  options.dealerSettings.turnTimeoutMs = 60000;
  options.dealerSettings.claimTimeoutMs = 60000;
  return options;
}

// The room index of the default settings: 0 gold, 1 score, 2 automatic, 3 player-created.
enum Room { kGold = 0, kScore = 1, kAuto = 2, kCreated = 3 };

// The person's client: it plays its turns with the robots' choice, takes every claim offered
// (胡, else 碰, else the last 吃 run), and keeps a mirror of the table.
class Person {
 public:
  // Connects at once. The port is kept because the room login names it and reconnect needs it
  // again.
  explicit Person(std::uint16_t port) : client_(std::make_unique<RawClient>(port)), port_(port) {}

  TableMirror mirror{0};
  // The packets in the order they were read, including those read while waiting for something
  // else. Tests look back through it and clear it where only later packets should count.
  std::vector<peer::Packet> seen;
  // Chooses the card for each turn; a test may replace it to steer a hand.
  std::function<int(const TableMirror&)> pick = [](const TableMirror& m) { return peer::robot::choosePlay(m.mine()); };

  void send(int main, int sub, const json& fields) { client_->send(request(main, sub, fields)); }
  void enter() { send(2, 1, {{"_chrId", kMe}, {"_serverPort", port_}}); }
  // The mirror is replaced before the request goes out, because the packets that follow are
  // applied to it and its seat decides which turns and claims are answered. The desk is remembered
  // for action(), even if the dealer then refuses the seat.
  void seat(int desk, int chair, const std::string& password = "") {
    mirror = TableMirror(chair);
    json f{{"userId", kMe}, {"actionType", 1}, {"desk", desk}, {"_btPlayOrd", chair}};
    if (!password.empty()) f["password"] = password;
    send(2, 3, f);
    desk_ = desk;
  }
  // The tests send type 4 to get ready and 2 to stand up; seat() sends type 1 to sit down.
  void action(int type) {
    send(2, 3, {{"userId", kMe}, {"actionType", type}, {"desk", desk_}, {"_btPlayOrd", mirror.seat()}});
  }
  void drop() { client_->close(); }
  // The mirror and the desk number are kept; the snapshot that follows the login brings the mirror
  // up to date.
  void reconnect() {
    client_ = std::make_unique<RawClient>(port_);
    enter();
  }

  // Reads and plays until `until` holds for a packet (which is then left unanswered); false when
  // nothing more comes.
  bool playUntil(const std::function<bool(const peer::Packet&, const json&)>& until) {
    for (;;) {
      std::optional<peer::Packet> p = client_->read();
      if (!p) return false;
      json f = decode(*p);
      seen.push_back(*p);
      // The mirror is updated before the predicate runs, so both the predicate and the test after
      // it see the table with this packet applied.
      if (p->main == 4) mirror.game(static_cast<int>(p->sub), f);
      if (p->kind() == "3/1" && f.contains("snapshot")) mirror.restore(f["snapshot"]);
      // Checked before any reply, which lets a test stop on its own turn and leave it open.
      if (until(*p, f)) return true;
      if (p->kind() == "4/80" && f["btSeat"] == mirror.seat()) play();
      if (p->kind() == "4/111" && f["btSeat"] == mirror.seat()) answer();
      // After a reconnection the open turn or claim is taken up from the snapshot itself: state 1
      // is a turn to play, state 2 a claim to answer.
      if (p->kind() == "3/1" && f.contains("snapshot")) {
        if (f["snapshot"]["gameState"] == 1 && mirror.turn() == mirror.seat()) play();
        if (f["snapshot"]["gameState"] == 2 && mirror.promptBits()) answer();
      }
    }
  }
  bool playUntilKind(const std::string& kind) {
    return playUntil([&](const peer::Packet& p, const json&) { return p.kind() == kind; });
  }
  // Decodes the recorded packets of one kind in order of arrival; empty when none has come.
  std::vector<json> all(const std::string& kind) const {
    std::vector<json> out;
    for (const peer::Packet& p : seen) {
      if (p.kind() == kind) out.push_back(decode(p));
    }
    return out;
  }

 private:
  void play() { send(4, 110, {{"seat", mirror.seat()}, {"card", pick(mirror)}}); }
  void answer() {
    int bits = mirror.promptBits();
    // The bits combine the claims on offer, and the strongest one is taken: 64, then 2, then 1,
    // with 128 to pass. For example, bits 3 offer both 2 and 1 and are answered with 2.
    int code = bits & 64 ? 64 : bits & 2 ? 2 : bits & 1 ? 1 : 128;
    // The array starts with 0 when no cards are laid down, and with 1 when a group follows.
    json groups = {{"writeCardArray", {0}}};
    if (code == 2) {
      // The group is three of the card just shown, with the points the rules give for it.
      int c = mirror.shown();
      groups = {{"writeCardArray", {1, 5, peer::rules::pengHuXi(c), {c, c, c}}}};
    }
    if (code == 1) {
      // A run is given by its lowest card, so 4 stands for 4, 5, 6.
      std::vector<int> runs = peer::rules::eatRuns(mirror.mine(), mirror.shown());
      int f = runs.empty() ? 0 : runs.back();
      groups = {{"writeCardArray", {1, 3, 0, {f, f + 1, f + 2}}}};
    }
    mirror.answered();
    send(4, 111, {{"code", code}, {"seat", mirror.seat()}, {"_prevOutCardUserBtSeat", 0}, {"cpgDataListOb", groups}});
  }

  std::unique_ptr<RawClient> client_;
  std::uint16_t port_;
  int desk_ = 0;
};

bool isScore(const peer::Packet& p, const json&) { return p.kind() == "2/8"; }

// Plays to the end of the hand: the result and the three score updates.
void playHand(Person& me) {
  int scores = 0;
  // The count rises only on score packets, since && skips it for others, and the third ends the
  // wait. ASSERT returns from this function alone, so callers that go on must check
  // HasFatalFailure.
  ASSERT_TRUE(me.playUntil([&](const peer::Packet& p, const json& f) { return isScore(p, f) && ++scores == 3; }))
      << "the hand stalled";
  EXPECT_TRUE(me.mirror.over());
}

TEST(PeerDealerRooms, TheLoginServerListsEveryRoomTypeAndChecksTheAccount) {
  testsupport::LocalPeer peer(dealerOptions());
  RawClient login(peer.ports().login);
  login.send(request(1, 6, json::object()));
  std::vector<std::string> kinds;
  std::vector<std::pair<int, int>> rooms;  // type, gold room
  for (;;) {
    std::optional<peer::Packet> p = login.read();
    ASSERT_TRUE(p);
    kinds.push_back(p->kind());
    if (p->kind() == "1/5") {
      json room = decode(*p);
      rooms.emplace_back(room["_roomType"], room["_isGoldRoom"]);
      EXPECT_EQ(room["_serverIp"], "127.0.0.1");
      EXPECT_EQ(room["_cameraPort"], peer.ports().camera);
      std::vector<std::uint16_t> ports = peer.peer().gamePorts();
      // Each listed port must belong to a game server that is really running in this peer.
      EXPECT_NE(std::find(ports.begin(), ports.end(), room["_serverPort"].get<std::uint16_t>()), ports.end());
    }
    if (p->kind() == "1/6") break;
  }
  // The order matters: one 1/4, then four each of the rooms, 1/11 and 1/7, with 1/6 closing the
  // lists.
  EXPECT_EQ(kinds, (std::vector<std::string>{"1/4", "1/5", "1/5", "1/5", "1/5", "1/11", "1/11", "1/11", "1/11", "1/7",
                                             "1/7", "1/7", "1/7", "1/6"}));
  // The first two rooms share type 0 and differ only in the gold flag.
  EXPECT_EQ(rooms, (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}, {1, 1}, {2, 1}}))
      << "gold, score, automatic and player-created";

  // The password travels as an MD5 hex digest. Result 0 accepts, 1 is an unknown name and 2 a
  // wrong password.
  struct Case {
    const char* name;
    const char* password;
    int result;
  } cases[] = {{"tester", "tester1", 0}, {"tester", "wrong", 2}, {"nobody", "tester1", 1}};
  for (const Case& c : cases) {
    login.send(request(1, 3, {{"userName", c.name}, {"accId", "accId"}, {"password", peer::md5Hex(c.password)}}));
    std::optional<peer::Packet> reply = login.readUntil(1, 3);
    ASSERT_TRUE(reply);
    json r = decode(*reply);
    EXPECT_EQ(r["loginResult"], c.result) << c.name << " / " << c.password;
    if (c.result == 0) {
      EXPECT_EQ(r["userId"], kMe);
    }
  }
  login.send(request(1, 2, {{"userName", "newbie"}, {"password", peer::md5Hex("secret1")}, {"email", "null"}}));
  std::optional<peer::Packet> made = login.readUntil(1, 2);
  ASSERT_TRUE(made);
  EXPECT_GT(decode(*made)["userId"].get<int>(), 0);
  // The same name a second time gets a reply with user id 0 instead of a new account.
  login.send(request(1, 2, {{"userName", "newbie"}, {"password", peer::md5Hex("secret1")}}));
  made = login.readUntil(1, 2);
  ASSERT_TRUE(made);
  EXPECT_EQ(decode(*made)["userId"], 0) << "a name already taken";
}

// A room's online count is the players its game server holds: a person who enters brings their two robots;
// leaving or dropping the link takes all three out. Every change reaches the lobbies that had the lists.
TEST(PeerDealerRooms, EachRoomsOnlineCountFollowsThePlayersInIt) {
  testsupport::LocalPeer peer(dealerOptions());
  RawClient login(peer.ports().login);
  login.send(request(1, 6, json::object()));
  std::map<int, int> listed;  // room id -> count, from 1/5
  for (;;) {
    std::optional<peer::Packet> p = login.read();
    ASSERT_TRUE(p);
    if (p->kind() == "1/5") listed[decode(*p)["_roomId"]] = decode(*p)["_onLineCount"];
    if (p->kind() == "1/7") {
      EXPECT_EQ(decode(*p)["_onLineCount"], 0);
    }
    if (p->kind() == "1/6") break;
  }
  EXPECT_EQ(listed, (std::map<int, int>{{1, 0}, {2, 0}, {3, 0}, {4, 0}})) << "nobody in any room yet";

  // Waits for the next count on the lobby connection, which stays open throughout. If nothing
  // comes it returns {0, -1}, which equals none of the expected pairs.
  const auto nextCount = [&login] {
    std::optional<peer::Packet> p = login.readUntil(1, 7);
    return p ? std::make_pair(decode(*p)["_roomId"].get<int>(), decode(*p)["_onLineCount"].get<int>())
             : std::make_pair(0, -1);
  };
  Person me(peer.peer().gamePorts()[kGold]);
  me.enter();
  EXPECT_EQ(nextCount(), std::make_pair(1, 3)) << "the person and their two robots";
  me.send(2, 5, {{"userId", kMe}});
  EXPECT_EQ(nextCount(), std::make_pair(1, 0)) << "left the room";
  Person other(peer.peer().gamePorts()[kCreated]);
  other.enter();
  // The room id is not the port index plus one: the player-created room has index 3 and id 3.
  EXPECT_EQ(nextCount(), std::make_pair(3, 3));
  other.drop();
  EXPECT_EQ(nextCount(), std::make_pair(3, 0)) << "the link dropped with no hand running";
}

// Room login, sit at table 3, ready; the hand runs to its end with the result, the table freed
// and each seat's score; then continue (a second hand, the next seat deals) and rest.
TEST(PeerDealerRooms, AWholeHandWithScoresThenContinueAndRest) {
  testsupport::LocalPeer peer(dealerOptions());
  std::uint16_t port = peer.peer().gamePorts()[kGold];
  Person me(port);
  me.enter();
  // The counter is read before it is raised, so the first two records must have remain 0 and the
  // third 1.
  int records = 0;
  ASSERT_TRUE(me.playUntil([&](const peer::Packet& p, const json&) {
    EXPECT_EQ(p.kind(), "2/2");
    EXPECT_EQ(p.remain, records == 2 ? 1u : 0u) << "the own record comes last";
    return ++records == 3;
  }));
  me.seat(3, 0);
  ASSERT_TRUE(me.playUntilKind("2/3"));
  ASSERT_TRUE(me.playUntilKind("3/1"));
  // An empty table packet means no hand is running here; a returning player gets a snapshot in it
  // instead.
  EXPECT_TRUE(me.seen.back().payload.empty());
  me.action(4);
  ASSERT_TRUE(me.playUntilKind("4/100"));
  int readies = 0;
  // The person's own ready is echoed as well, so it counts along with those of the two robots.
  for (const json& a : me.all("2/3")) readies += a["actionType"] == 4 ? 1 : 0;
  EXPECT_EQ(readies, 3) << "the hand starts once all three are ready";
  EXPECT_EQ(me.all("4/100")[0]["bankBtSeat"], 0) << "the person deals the first hand";
  EXPECT_EQ(me.all("4/100")[0]["roomMode"], 1);
  EXPECT_EQ(me.all("4/100")[0]["leftLiuZi"], 3) << "each seat puts one 镏子 into the pot";
  playHand(me);
  if (HasFatalFailure()) return;

  json result = me.mirror.result();
  std::vector<json> scores = me.all("2/8");
  ASSERT_EQ(scores.size(), 3u);
  // The robots take the chairs after the person, which ties each score's user id to an index in
  // pointArr.
  std::map<int, int> chairOf{{kMe, 0}, {1001, 1}, {1002, 2}};
  // Negative when the hand is drawn, in which case no seat may be marked as winner or loser.
  int winner = result["huBtSeat"];
  for (const json& s : scores) {
    int chair = chairOf[s["userId"]];
    EXPECT_EQ(s["addPoint"], result["pointArr"][static_cast<std::size_t>(chair)]);
    EXPECT_EQ(s["isWin"], winner == chair ? 1 : 0);
    EXPECT_EQ(s["isLost"], winner >= 0 && winner != chair ? 1 : 0);
    EXPECT_EQ(s["isDraw"], winner < 0 ? 1 : 0);
  }
  // If the table were never freed, its index would stay 0 and the order check below would fail.
  std::size_t end = 0, freed = 0;
  for (std::size_t i = 0; i < me.seen.size(); ++i) {
    if (me.seen[i].kind() == "4/104") end = i;
    if (me.seen[i].kind() == "2/7") freed = i;
  }
  EXPECT_LT(end, freed) << "the table is freed after the result";
  EXPECT_EQ(me.seen[freed].remain, 3u);

  // Continue: the robots and the person get ready again, the next seat deals.
  me.action(4);
  ASSERT_TRUE(me.playUntilKind("4/100"));
  EXPECT_EQ(me.all("4/100")[1]["bankBtSeat"], 1);
  // After a draw the 3 left in the pot join the 3 newly put in, giving 6.
  EXPECT_EQ(me.all("4/100")[1]["leftLiuZi"], winner < 0 ? 6 : 3) << "a drawn hand leaves its pot";
  playHand(me);
  if (HasFatalFailure()) return;
  // Rest: the person stands up, the robots leave the table with them.
  me.action(2);
  // The person and both robots each stand up, so the third such packet ends the wait.
  int standUps = 0;
  ASSERT_TRUE(me.playUntil([&](const peer::Packet& p, const json& f) {
    return p.kind() == "2/3" && f["actionType"] == 2 && ++standUps == 3;
  }));
}

TEST(PeerDealerRooms, AStandUpDuringAHandCostsTheFleePenalty) {
  testsupport::LocalPeer peer(dealerOptions());
  Person me(peer.peer().gamePorts()[kScore]);
  me.enter();
  me.seat(5, 2);
  me.action(4);
  ASSERT_TRUE(me.playUntilKind("4/100"));
  EXPECT_EQ(me.all("2/2").back()["score"], 0);
  me.action(2);
  // The penalty scores and the freed table must arrive before this packet, since the checks below
  // look only at what has been read by now.
  ASSERT_TRUE(me.playUntil([](const peer::Packet& p, const json& f) {
    return p.kind() == "2/3" && f["userId"] == kMe && f["actionType"] == 2;
  }));
  std::vector<json> scores = me.all("2/8");
  ASSERT_EQ(scores.size(), 3u);
  EXPECT_EQ(scores[0]["userId"], kMe);
  EXPECT_EQ(scores[0]["isFlee"], 1);
  // The leaver pays both opponents: each gets kWinHuXi * 2, and the leaver loses twice that, so
  // the three scores sum to zero.
  EXPECT_EQ(scores[0]["addPoint"], -2 * peer::rules::kWinHuXi * 2);
  EXPECT_EQ(scores[1]["addPoint"], peer::rules::kWinHuXi * 2);
  EXPECT_FALSE(me.all("2/7").empty());
  EXPECT_TRUE(me.all("4/104").empty()) << "the leaver sees no result";
}

TEST(PeerDealerRooms, PlayerCreatedTablesAskForTheirPasswords) {
  testsupport::LocalPeer peer(dealerOptions());
  Person me(peer.peer().gamePorts()[kCreated]);
  me.enter();
  ASSERT_TRUE(me.playUntil([](const peer::Packet& p, const json&) { return p.kind() == "2/2" && p.remain == 1; }));
  std::vector<json> desks = me.all("2/12");
  ASSERT_EQ(desks.size(), 4u);
  EXPECT_EQ(me.seen.front().kind(), "2/12") << "the desks come before the players: they rebuild the hall";
  // Desks are numbered from 1, so the second one listed is desk 2, whose password the cases below
  // get wrong and then right.
  EXPECT_EQ(desks[1]["szPassword"], "1234");
  EXPECT_EQ(desks[2]["bVipSort"], 1);
  EXPECT_EQ(desks[3]["iUserID"], kMe);

  struct Case {
    int desk;
    const char* password;
    const char* error;
  } cases[] = {{2, "", "桌子密码错误"}, {2, "4321", "桌子密码错误"}, {9, "", "没有这张桌子"}};
  // An empty password is left out of the request altogether. A refusal keeps the link open, so the
  // same client can try again after each one.
  for (const Case& c : cases) {
    me.seat(c.desk, 0, c.password);
    ASSERT_TRUE(me.playUntilKind("2/4"));
    EXPECT_EQ(me.all("2/4").back()["typer"], 3);
    EXPECT_EQ(me.all("2/4").back()["text"], c.error);
  }
  me.seat(2, 1, "1234");
  ASSERT_TRUE(me.playUntilKind("2/3"));
  EXPECT_EQ(me.all("2/3").back(), json::parse(R"({"userId":80358,"actionType":1,"desk":2,"_btPlayOrd":1})"));
  ASSERT_TRUE(me.playUntilKind("3/1"));
}

// The client drops in the middle of a hand; a new room login gets the players at their seats,
// playing, and the snapshot of the running hand, which then plays on to its end.
TEST(PeerDealerRooms, AReturningPlayerGetsTheRunningHandBack) {
  testsupport::LocalPeer peer(dealerOptions());
  Person me(peer.peer().gamePorts()[kCreated]);
  me.enter();
  me.seat(1, 1);
  me.action(4);
  int turns = 0;
  // Only the person's own turns are counted. Stopping on the third leaves it unplayed, which keeps
  // the hand waiting in a known state.
  ASSERT_TRUE(me.playUntil(
      [&](const peer::Packet& p, const json& f) { return p.kind() == "4/80" && f["btSeat"] == 1 && ++turns == 3; }));
  // The own turn stays open while the client is away.
  me.drop();
  // Cleared so that the player records counted below come from the second login alone.
  me.seen.clear();
  me.reconnect();
  ASSERT_TRUE(me.playUntilKind("3/1"));
  json snap = decode(me.seen.back())["snapshot"];
  // The snapshot's turn is played from here on.
  if (snap["gameState"] == 1 && snap["outTurn"]["btSeat"] == 1) {
    // playUntilKind stopped on the snapshot without answering it, so the open turn must be played
    // here or the hand would wait. The mirror has already been restored from the snapshot, so its
    // cards are current.
    me.send(4, 110, {{"seat", 1}, {"card", peer::robot::choosePlay(me.mirror.mine())}});
  }
  std::vector<json> players = me.all("2/2");
  ASSERT_EQ(players.size(), 3u);
  for (const json& p : players) {
    EXPECT_EQ(p["_desk"], 1);
    EXPECT_EQ(p["_statue"], 5) << p["_chrId"];
  }
  EXPECT_EQ(players[2]["_chrId"], kMe);
  EXPECT_EQ(players[2]["_btPlayOrd"], 1);
  ASSERT_EQ(me.seen.back().payload.size(), 1440u);
  EXPECT_EQ(snap["gameState"], 1);
  EXPECT_EQ(snap["outTurn"]["btSeat"], 1);
  // Each group laid down holds three cards: with two groups on the table, 14 cards are left in the
  // hand, for 20 in all.
  EXPECT_EQ(snap["userHandCardArr"][1].size() + 3 * snap["jinCardArr"][1]["num"].get<std::size_t>(), 20u);
  playHand(me);
}

TEST(PeerDealerRooms, APersonWinsAStackedDeckWithTheScoresToMatch) {
  testsupport::LocalPeer::Options options = dealerOptions();
  options.dealerSettings.decks = {testsupport::personWinsDeck()};
  testsupport::LocalPeer peer(options);
  Person me(peer.peer().gamePorts()[kGold]);
  // Plays a 9 for as long as the hand holds one, then falls back to the robots' choice; the
  // stacked deck is won along this line of play.
  me.pick = [](const TableMirror& m) {
    return std::count(m.mine().begin(), m.mine().end(), 9) ? 9 : peer::robot::choosePlay(m.mine());
  };
  me.enter();
  me.seat(0, 0);
  me.action(4);
  playHand(me);
  if (HasFatalFailure()) return;
  json result = me.mirror.result();
  EXPECT_EQ(result["huBtSeat"], 0);
  EXPECT_EQ(result["yingXi"], 21);
  std::array<int, peer::rules::kFanSlots> xi = result["xiArray"];
  EXPECT_EQ(xi[21], 3) << "红胡: ten red cards";
  std::int64_t pay = peer::rules::fanTotal(21, xi, 1) * 2;  // the stake is the room's base rate
  // Each loser pays the stake and the winner takes both payments plus the 3 in the pot, one from
  // each seat, so the points sum to 3 and not to zero.
  EXPECT_EQ(result["pointArr"], json::array({2 * pay + 3, -pay, -pay}));
  std::vector<json> scores = me.all("2/8");
  ASSERT_EQ(scores.size(), 3u);
  EXPECT_EQ(scores[0]["addPoint"], 2 * pay + 3);
  EXPECT_EQ(scores[0]["isWin"], 1);
}

TEST(PeerDealerRooms, FlakyRobotsDropTheirConnectionAndComeBack) {
  testsupport::LocalPeer::Options options = dealerOptions();
  options.dealerSettings.flakyRobots = true;
  testsupport::LocalPeer peer(options);
  Person me(peer.peer().gamePorts()[kAuto]);
  me.enter();
  ASSERT_TRUE(me.playUntil([](const peer::Packet& p, const json&) { return p.kind() == "2/2" && p.remain == 1; }));
  // Sent directly and not through seat(), so the mirror and the remembered desk keep their
  // starting values of 0. That fits the reply below, which seats the person at desk 0, chair 0.
  me.send(2, 3, {{"userId", kMe}, {"actionType", 8}, {"desk", 0}, {"_btPlayOrd", 0}});
  ASSERT_TRUE(me.playUntilKind("3/1"));
  EXPECT_EQ(me.all("2/3").front(), json::parse(R"({"userId":80358,"actionType":1,"desk":0,"_btPlayOrd":0})"))
      << "an automatic join is answered by a sit-down";
  me.action(4);
  playHand(me);
  if (HasFatalFailure()) return;
  // Type 5 marks a robot whose link was cut and type 6 its return. The person's own actions are
  // skipped.
  int cut = 0, back = 0;
  for (const json& a : me.all("2/3")) {
    if (a["userId"] == kMe) continue;
    cut += a["actionType"] == 5 ? 1 : 0;
    back += a["actionType"] == 6 ? 1 : 0;
  }
  EXPECT_GT(cut, 0);
  EXPECT_EQ(cut, back) << "every robot is back by the end of the hand";
}

}  // namespace

namespace {

// Starts a new peer for each call, so the seed is the only thing that differs between deals.
// EXPECT is used because ASSERT cannot return from a function with a result; the caller checks the
// size of the hand instead.
std::vector<int> firstDeal(std::uint32_t seed) {
  testsupport::LocalPeer::Options options = dealerOptions();
  options.dealerSettings.seed = seed;
  testsupport::LocalPeer peer(options);
  Person me(peer.peer().gamePorts()[kGold]);
  me.enter();
  me.seat(0, 1);
  me.action(4);
  EXPECT_TRUE(me.playUntilKind("4/100"));
  return me.mirror.mine();
}

TEST(PeerDealerRooms, ASeedRepeatsTheDeal) {
  std::vector<int> first = firstDeal(7);
  ASSERT_EQ(first.size(), 20u) << "the person deals the first hand";
  EXPECT_EQ(firstDeal(7), first);
  EXPECT_NE(firstDeal(8), first);
}

TEST(PeerDealerRooms, APlayerWhoLeftTheRoomMayLogInAgain) {
  testsupport::LocalPeer peer(dealerOptions());
  Person me(peer.peer().gamePorts()[kGold]);
  me.enter();
  // Reads through to the person's own record, the last of the three, so that none from the first
  // login is left to be counted with the second.
  ASSERT_TRUE(me.playUntil([](const peer::Packet& p, const json&) { return p.kind() == "2/2" && p.remain == 1; }));
  me.send(2, 5, {{"userId", kMe}});
  me.seen.clear();
  me.enter();
  ASSERT_TRUE(me.playUntil([](const peer::Packet& p, const json&) { return p.kind() == "2/2" && p.remain == 1; }));
  EXPECT_EQ(me.all("2/2").size(), 3u);
}

}  // namespace
