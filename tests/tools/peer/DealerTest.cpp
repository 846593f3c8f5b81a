// The dealer: real hands from a shuffled 80-card deck, played to a drawn end over loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "RawClient.h"
#include "support/peer/LocalPeer.h"
#include "tools/peer/dealer/Deck.h"
#include "tools/peer/dealer/HandPlay.h"
#include "tools/peer/wire/Layout.h"
#include "tools/peer/wire/MessageCodec.h"

namespace {

using nlohmann::json;
using peertest::RawClient;

std::map<int, int> countIds(const std::vector<int>& cards) {
  std::map<int, int> n;
  for (int c : cards) ++n[c];
  return n;
}

void expectWholeDeck(const std::vector<int>& cards) {
  ASSERT_EQ(cards.size(), 80u);
  std::map<int, int> n = countIds(cards);
  ASSERT_EQ(n.size(), 20u);
  for (const auto& [id, count] : n) {
    EXPECT_GE(id, 0);
    EXPECT_LE(id, 19);
    EXPECT_EQ(count, 4) << "card " << id;
  }
}

TEST(PeerDealer, DealsTheEightyCardsOnce) {
  for (std::uint32_t seed : {1u, 2u, 77u, 123456u}) {
    for (int banker = 0; banker < 3; ++banker) {
      std::mt19937 rng(seed);
      peer::DealtCards d = peer::Deck::deal(rng, banker);
      std::vector<int> all = d.pile;
      for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(d.hands[static_cast<std::size_t>(s)].size(), s == banker ? 20u : 19u);
        all.insert(all.end(), d.hands[static_cast<std::size_t>(s)].begin(), d.hands[static_cast<std::size_t>(s)].end());
      }
      EXPECT_EQ(d.pile.size(), 22u);
      expectWholeDeck(all);
    }
  }
  std::mt19937 a(5), b(6);
  EXPECT_NE(peer::Deck::deal(a, 0).pile, peer::Deck::deal(b, 0).pile);  // shuffled, not fixed
}

// Every card is somewhere; each seat holds 19 plus three per meld except while it must play.
void expectConsistent(const peer::HandPlay& h, int shown) {
  std::vector<int> all = h.pile();
  if (shown >= 0) all.push_back(shown);
  for (int s = 0; s < 3; ++s) {
    for (const auto* part : {&h.hands(), &h.discards(), &h.meldCards()}) {
      const auto& v = (*part)[static_cast<std::size_t>(s)];
      all.insert(all.end(), v.begin(), v.end());
    }
  }
  expectWholeDeck(all);
}

TEST(PeerDealer, PlaysAHandToADrawnEndKeepingEveryCard) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    int person = static_cast<int>(seed % 3);
    peer::HandPlay hand(peer::Deck::deal(rng, static_cast<int>((seed / 3) % 3)), person, seed);
    std::vector<peer::Outgoing> out = hand.start();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].sub, 100);
    EXPECT_EQ(out[0].fields["cardArr"].size(), person == hand.banker() ? 20u : 19u);
    int shown = -1, pengs = 0, turnUps = 0, moves = 0;
    while (hand.waiting() != peer::HandPlay::Waiting::Over && moves++ < 1000) {
      switch (hand.waiting()) {
        case peer::HandPlay::Waiting::Table:
          out = hand.step();
          break;
        case peer::HandPlay::Waiting::PersonPlay: {
          const auto& mine = hand.hands()[static_cast<std::size_t>(person)];
          ASSERT_EQ((mine.size() + hand.meldCards()[static_cast<std::size_t>(person)].size()) % 3, 2u)
              << "must hold 20";
          out = hand.personPlays(person, mine.front());
          break;
        }
        case peer::HandPlay::Waiting::PersonClaim:
          out = hand.personAnswers(moves % 2 ? 2 : 128, person);
          break;
        case peer::HandPlay::Waiting::Over:
          break;
      }
      for (const peer::Outgoing& o : out) {
        if (o.sub == 115) {
          int type = o.fields["animationType"];
          if (type == 2 || type == 3) shown = o.fields["card"];
          if (type == 2) ++turnUps;
          if (type == 4 || type == 6) {
            EXPECT_EQ(o.fields["card"], shown) << "discards and claims take the card last shown";
            shown = -1;
          }
          if (type == 6) ++pengs;
        }
        if (o.sub == 111) {
          EXPECT_EQ(o.fields["btSeat"], person);
          EXPECT_GE(std::count(hand.hands()[static_cast<std::size_t>(person)].begin(),
                               hand.hands()[static_cast<std::size_t>(person)].end(), shown),
                    2);
        }
      }
      expectConsistent(hand, shown);
    }
    ASSERT_EQ(hand.waiting(), peer::HandPlay::Waiting::Over);
    EXPECT_EQ(turnUps, 22);
    EXPECT_TRUE(hand.pile().empty());
    ASSERT_EQ(out.size(), 1u);
    const json& end = out[0].fields;
    EXPECT_EQ(end["huBtSeat"], -1);
    EXPECT_TRUE(end["diPai"].empty());
    for (int s = 0; s < 3; ++s) {
      EXPECT_EQ(end["userCardArr"][static_cast<std::size_t>(s)].size() % 3, 1u) << "seat " << s << ", pengs " << pengs;
    }
  }
}

TEST(PeerDealer, RefusesPlaysOutOfTurnAndCardsNotHeld) {
  std::mt19937 rng(9);
  peer::HandPlay hand(peer::Deck::deal(rng, 0), 0, 9);
  hand.start();
  ASSERT_EQ(hand.waiting(), peer::HandPlay::Waiting::PersonPlay);
  EXPECT_TRUE(hand.personPlays(1, hand.hands()[0].front()).empty());  // not the person's seat
  EXPECT_TRUE(hand.personAnswers(2, 0).empty());                      // no prompt is open
  std::vector<int> before = hand.hands()[0];
  int missing = 0;
  while (std::count(before.begin(), before.end(), missing)) ++missing;
  std::vector<peer::Outgoing> out = hand.personPlays(0, missing);
  ASSERT_FALSE(out.empty());
  int played = out[0].fields["card"];
  EXPECT_EQ(std::count(before.begin(), before.end(), played),
            1 + std::count(hand.hands()[0].begin(), hand.hands()[0].end(), played))
      << "a card the person holds was played instead";
}

peer::Packet request(int main, int sub, const json& fields) {
  return peer::makePacket(main, sub, 0,
                          peer::MessageCodec::encode(*peer::findLayout(main, sub, peer::Direction::ToServer), fields));
}

json decode(const peer::Packet& p) {
  return peer::MessageCodec::decode(
      *peer::findLayout(static_cast<int>(p.main), static_cast<int>(p.sub), peer::Direction::ToClient), p.payload);
}

TEST(PeerDealer, LoginServerListsOneRoomOfEachTypeAndChecksTheAccount) {
  testsupport::LocalPeer::Options options;
  options.dealer = true;
  testsupport::LocalPeer peer(options);
  RawClient login(peer.ports().login);
  login.send(request(1, 6, json::object()));
  std::vector<std::string> kinds;
  std::map<int, int> roomTypes;
  for (;;) {
    std::optional<peer::Packet> p = login.read();
    ASSERT_TRUE(p);
    kinds.push_back(p->kind());
    if (p->kind() == "1/5") {
      json room = decode(*p);
      roomTypes[room["_roomType"]] = room["_serverPort"];
      EXPECT_EQ(room["_serverIp"], "127.0.0.1");
      EXPECT_EQ(room["_cameraPort"], peer.ports().camera);
    }
    if (p->kind() == "1/6") break;
  }
  EXPECT_EQ(kinds,
            (std::vector<std::string>{"1/4", "1/5", "1/5", "1/5", "1/11", "1/11", "1/11", "1/7", "1/7", "1/7", "1/6"}));
  ASSERT_EQ(roomTypes.size(), 3u);
  std::vector<std::uint16_t> ports = peer.peer().gamePorts();
  for (const auto& [type, port] : roomTypes) EXPECT_NE(std::find(ports.begin(), ports.end(), port), ports.end());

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
      EXPECT_EQ(r["userId"], 80358);
    }
  }
  login.send(request(1, 2, {{"userName", "newbie"}, {"password", peer::md5Hex("secret1")}, {"email", "null"}}));
  std::optional<peer::Packet> made = login.readUntil(1, 2);
  ASSERT_TRUE(made);
  EXPECT_GT(decode(*made)["userId"].get<int>(), 0);
  login.send(request(1, 2, {{"userName", "newbie"}, {"password", peer::md5Hex("secret1")}}));
  made = login.readUntil(1, 2);
  ASSERT_TRUE(made);
  EXPECT_EQ(decode(*made)["userId"], 0) << "a name already taken";
}

// The person sits at table 3 of the numbered room, gets ready, plays every turn and takes every
// 碰 offered; the hand runs to a drawn end with the table freed and the draws counted.
TEST(PeerDealer, GameServerSeatsRobotsDealsAndEndsTheHandDrawn) {
  testsupport::LocalPeer::Options options;
  options.dealer = true;
  options.dealerSettings.seed = 42;
  options.dealerSettings.turnTimeoutMs = 60000;
  options.dealerSettings.claimTimeoutMs = 60000;
  testsupport::LocalPeer peer(options);
  RawClient game(peer.peer().gamePorts()[0]);  // room 1, numbered tables
  game.send(request(2, 1, {{"_chrId", 80358}, {"_serverPort", peer.peer().gamePorts()[0]}}));
  for (int i = 0; i < 3; ++i) {
    std::optional<peer::Packet> p = game.read();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->kind(), "2/2");
    EXPECT_EQ(p->remain, i == 2 ? 1u : 0u) << "the own record comes last";
  }
  game.send(request(2, 3, {{"userId", 80358}, {"actionType", 1}, {"desk", 3}, {"_btPlayOrd", 0}}));
  std::optional<peer::Packet> echo = game.read();
  ASSERT_TRUE(echo);
  EXPECT_EQ(echo->kind(), "2/3");
  EXPECT_EQ(decode(*echo), json::parse(R"({"userId":80358,"actionType":1,"desk":3,"_btPlayOrd":0})"));
  std::optional<peer::Packet> table = game.read();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->kind(), "3/1");
  EXPECT_TRUE(table->payload.empty());
  game.send(request(2, 3, {{"userId", 80358}, {"actionType", 4}, {"desk", 3}, {"_btPlayOrd", 0}}));

  std::vector<int> mine;
  std::vector<int> seen;  // every card the client is shown face up
  int readies = 0, pengs = 0;
  std::optional<json> end;
  std::vector<json> scores;
  while (scores.size() < 3) {
    std::optional<peer::Packet> p = game.read();
    ASSERT_TRUE(p) << "the hand stalled";
    json f = decode(*p);
    if (p->kind() == "2/3" && f["actionType"] == 4) ++readies;
    if (p->kind() == "4/100") {
      EXPECT_EQ(readies, 3) << "the hand starts once all three are ready";
      EXPECT_EQ(f["bankBtSeat"], 0) << "the person deals the first hand";
      mine = f["cardArr"].get<std::vector<int>>();
      EXPECT_EQ(mine.size(), 20u);
    }
    if (p->kind() == "4/80" && f["btSeat"] == 0) {
      EXPECT_EQ(mine.size() % 3, 2u);
      game.send(request(4, 110, {{"seat", 0}, {"card", mine.back()}}));
    }
    if (p->kind() == "4/111") {
      EXPECT_EQ(f["btSeat"], 0);
      game.send(request(
          4, 111,
          {{"code", 2},
           {"seat", 0},
           {"_prevOutCardUserBtSeat", 1},
           {"cpgDataListOb", {{"writeCardArray", {1, 5, 2, {f["getCardId"], f["getCardId"], f["getCardId"]}}}}}}));
    }
    if (p->kind() == "4/115") {
      int seat = f["btSeat"], card = f["card"], type = f["animationType"];
      if (type == 2 || type == 3) seen.push_back(card);
      if (seat == 0 && type == 3) {
        auto it = std::find(mine.begin(), mine.end(), card);
        ASSERT_NE(it, mine.end()) << "the peer played a card the person does not hold";
        mine.erase(it);
      }
      if (seat == 0 && type == 6) {
        ++pengs;
        for (int i = 0; i < 2; ++i) mine.erase(std::find(mine.begin(), mine.end(), card));
        EXPECT_EQ(mine.size() + 3 * static_cast<std::size_t>(pengs), 20u);
      }
    }
    if (p->kind() == "4/104") end = f;
    if (p->kind() == "2/7") {
      ASSERT_TRUE(end) << "the table is freed after the result";
      EXPECT_EQ(p->remain, 3u);
    }
    if (p->kind() == "2/8") scores.push_back(f);
  }
  ASSERT_TRUE(end);
  EXPECT_EQ((*end)["huBtSeat"], -1);
  EXPECT_TRUE((*end)["diPai"].empty());
  EXPECT_EQ((*end)["userCardArr"][0].get<std::vector<int>>().size(), mine.size());
  for (const json& s : scores) EXPECT_EQ(s["isDraw"], 1);
  // The person's hand, the others' hands and every card shown during the hand make the deck:
  // each shown card is either in a discard pile or a meld, and the dealt hands lost only those.
  std::vector<int> all = seen;
  for (int s = 0; s < 3; ++s) {
    for (int c : (*end)["userCardArr"][static_cast<std::size_t>(s)]) all.push_back(c);
  }
  std::vector<int> mineSorted = mine, endMine = (*end)["userCardArr"][0].get<std::vector<int>>();
  std::sort(mineSorted.begin(), mineSorted.end());
  std::sort(endMine.begin(), endMine.end());
  EXPECT_EQ(mineSorted, endMine);
  // Each 碰 took two cards from the hand that were never shown on their own.
  for (int i = 0; i < 2 * pengs; ++i) all.push_back(-100);
  EXPECT_EQ(all.size(), 80u);
}

}  // namespace
