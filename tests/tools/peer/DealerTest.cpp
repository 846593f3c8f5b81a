// The dealer's hands, played against a mirror of the client's table: real hands from a shuffled or
// stacked 80-card deck, to a robot's win, the person's win or a drawn end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "tests/tools/peer/StackedDecks.h"
#include "tests/tools/peer/TableMirror.h"
#include "tools/peer/dealer/Deck.h"
#include "tools/peer/dealer/HandPlay.h"
#include "tools/peer/dealer/Robot.h"
#include "tools/peer/dealer/Rules.h"
#include "tools/peer/wire/Layout.h"
#include "tools/peer/wire/MessageCodec.h"

namespace {

using nlohmann::json;
using peer::HandPlay;
using testsupport::TableMirror;

// An id that is missing from the cards gets no entry, so the map's size is the number of different
// ids.
std::map<int, int> countIds(const std::vector<int>& cards) {
  std::map<int, int> n;
  for (int c : cards) ++n[c];
  return n;
}

// Whole means 20 ids of four cards each, 20 x 4 = 80. A failed ASSERT leaves this helper only, so
// a caller that must stop has to ask HasFatalFailure itself.
void expectWholeDeck(const std::vector<int>& cards) {
  ASSERT_EQ(cards.size(), 80u);
  std::map<int, int> n = countIds(cards);
  ASSERT_EQ(n.size(), 20u);
  // With exactly 20 different keys, all of them within 0 to 19, no id can be absent.
  for (const auto& [id, count] : n) {
    EXPECT_GE(id, 0);
    EXPECT_LE(id, 19);
    EXPECT_EQ(count, 4) << "card " << id;
  }
}

// The banker holds one card more than the others: 20 + 19 + 19 in hand and 22 in the pile make 80.
TEST(PeerDealer, DealsTheEightyCardsOnce) {
  for (std::uint32_t seed : {1u, 2u, 77u, 123456u}) {
    for (int banker = 0; banker < 3; ++banker) {
      // The generator is seeded anew for each banker, so a deal depends on its seed and banker
      // alone and not on the deals before it.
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

// Every card is somewhere: the pile, the table, a hand, a discard pile or a meld.
void expectConsistent(const HandPlay& h) {
  std::vector<int> all = h.pile();
  // A negative shown card means that none lies on the table; adding it would make 81 entries.
  if (h.shownCard() >= 0) all.push_back(h.shownCard());
  // Kept in a named local because the loop below takes pointers into it.
  std::array<std::vector<int>, 3> melds = h.meldCards();
  for (std::size_t s = 0; s < 3; ++s) {
    // The braced list needs one pointer type for all its elements, hence as_const on the local
    // melds.
    for (const std::vector<int>* part : {&h.hands()[s], &h.discards()[s], &std::as_const(melds[s])})
      all.insert(all.end(), part->begin(), part->end());
  }
  expectWholeDeck(all);
}

// A message as the client reads it: through the wire layout and back.
json wire(const peer::Outgoing& o) {
  // The message must have a layout towards the client, as the result is dereferenced at once.
  const peer::Layout* layout = peer::findLayout(o.main, o.sub, peer::Direction::ToClient);
  return peer::MessageCodec::decode(*layout, peer::MessageCodec::encode(*layout, o.fields));
}

// Sent through the wire form too, so a table restored from it gets only what the layout carries.
json wireSnapshot(const HandPlay& h) { return wire(peer::Outgoing{3, 1, 0, {{"snapshot", h.snapshot()}}})["snapshot"]; }

struct Tally {
  // Prompts are or-ed together: 1 is 吃, 2 is 碰 and 64 is 胡.
  int offered = 0;           // prompt bits the person saw
  std::set<int> personTook;  // 4/115 claim types and 104 for a win
  std::set<int> robotTook;
  bool severalRuns = false;  // a 吃 prompt with a choice of runs
  // -2 until a 104 message arrives, then -1 for a drawn end or the winner's seat, 0 to 2.
  int winner = -2;
  json result;
};

// The person answers like a player who takes everything (胡, else 碰, else the last 吃 run
// offered) or like one who passes; they play what a robot would.
json chiAnswer(int first) {
  // Only the first card is given and the run counts up from it: 3 makes 3, 4, 5. Nothing is
  // checked here, so a run that cannot exist, such as one from -7, can be built as well.
  return {{"num", 1},
          {"totalPoint", 0},
          {"groups", {{{"type", 3}, {"huXi", 0}, {"cards", {first, first + 1, first + 2}}}}}};
}

// Call it only while the hand waits for the person, to play or to claim. Choices are made from the
// mirror and not from the hand's own state, so they rest on what the messages told the client.
std::vector<peer::Outgoing> personMove(HandPlay& hand, const TableMirror& mirror, bool claims, Tally& tally) {
  int me = hand.personSeat();
  if (hand.waiting() == HandPlay::Waiting::PersonPlay)
    return hand.personPlays(me, peer::robot::choosePlay(mirror.mine()));
  int bits = mirror.promptBits();
  EXPECT_NE(bits, 0) << "the client shows the prompt";
  // Noted before the answer is chosen, so that hands in which the person passes also count towards
  // what was offered.
  tally.offered |= bits;
  // 128 is the pass. A person who does not claim lets even a 胡 go by.
  if (!claims) return hand.personAnswers(128, me);
  if (bits & 64) return hand.personAnswers(64, me);
  if (bits & 2) return hand.personAnswers(2, me);
  // With 胡 and 碰 ruled out, a non-empty prompt is taken to be a 吃, and its runs are worked out
  // from the mirrored hand and the shown card.
  std::vector<int> runs = peer::rules::eatRuns(mirror.mine(), mirror.shown());
  EXPECT_FALSE(runs.empty()) << "the client finds a run for the 吃 offered";
  // EXPECT does not leave the function, and back() on an empty vector is undefined, so the person
  // passes instead.
  if (runs.empty()) return hand.personAnswers(128, me);
  if (runs.size() > 1) tally.severalRuns = true;
  return hand.personAnswers(1, me, chiAnswer(runs.back()));
}

// The mirror takes each message in the order sent, in its decoded form, before the tally looks at
// it. Skipping a batch would leave the mirror behind the hand.
void feed(const std::vector<peer::Outgoing>& out, int person, TableMirror& mirror, Tally& tally) {
  for (const peer::Outgoing& o : out) {
    ASSERT_EQ(o.main, 4);
    json f = wire(o);
    mirror.game(o.sub, f);
    // Of the 115 animations only types 5, 6 and 7 are claims (吃, 碰, 偎); the others reach the
    // mirror but not the tally.
    if (o.sub == 115 && f["animationType"] >= 5 && f["animationType"] <= 7) {
      (f["btSeat"] == person ? tally.personTook : tally.robotTook).insert(f["animationType"].get<int>());
    }
    if (o.sub == 104) {
      tally.winner = f["huBtSeat"];
      tally.result = f;
      // A drawn end has winner -1 and is credited to nobody.
      if (tally.winner >= 0) (tally.winner == person ? tally.personTook : tally.robotTook).insert(104);
    }
  }
}

// Plays on until the hand is over (or `stop` says so before a move); every step is checked.
void playOut(HandPlay& hand, TableMirror& mirror, bool claims, Tally& tally,
             const std::function<bool(int)>& stop = nullptr) {
  // The counter is the number of moves already made in this call, so `stop` is first asked with 0.
  for (int moves = 0; hand.waiting() != HandPlay::Waiting::Over; ++moves) {
    // Turns a hand that goes round forever into a failure instead of a hung test.
    ASSERT_LT(moves, 2000) << "the hand never ends";
    // Asked before the move, which leaves hand and mirror at the same point, with an open prompt
    // still unanswered.
    if (stop && stop(moves)) return;
    std::vector<peer::Outgoing> out =
        hand.waiting() == HandPlay::Waiting::Table ? hand.step() : personMove(hand, mirror, claims, tally);
    feed(out, hand.personSeat(), mirror, tally);
    expectConsistent(hand);
    // A fatal failure inside feed or expectConsistent returns only from there; without this the
    // loop would play on with a broken table.
    if (testing::Test::HasFatalFailure()) return;
  }
}

struct Deal {
  std::uint32_t seed;
  int person, banker, roomMode;
};

// Seed 7 gives person 1, banker 7 / 3 = 2 and room mode 3. Any 36 seeds in a row cover every mix
// of the 3 persons, 3 bankers and 4 modes.
Deal setupOf(std::uint32_t seed) {
  return Deal{seed, static_cast<int>(seed % 3), static_cast<int>((seed / 3) % 3), static_cast<int>(seed % 4)};
}

Tally playSeed(std::uint32_t seed, bool claims) {
  Deal s = setupOf(seed);
  std::mt19937 rng(seed);
  // The middle option is the pot left from earlier hands, none here, which matches the default
  // potBefore of expectWinResult.
  HandPlay hand(peer::Deck::deal(rng, s.banker), s.person, peer::HandOptions{s.roomMode, 0, 2});
  TableMirror mirror(s.person);
  Tally tally;
  // The opening messages must reach the mirror before any move, since personMove reads the
  // person's cards from it.
  feed(hand.start(), s.person, mirror, tally);
  playOut(hand, mirror, claims, tally);
  EXPECT_TRUE(mirror.over());
  return tally;
}

TEST(PeerDealer, HandsStayWholeAndEveryClaimKindComesUp) {
  Tally all;
  int drawn = 0, robotWins = 0, personWins = 0;
  for (std::uint32_t seed = 1; seed <= 80; ++seed) {
    SCOPED_TRACE(seed);
    // Even seeds claim whatever they can and odd seeds pass, so both kinds of player are seen.
    Tally t = playSeed(seed, seed % 2 == 0);
    if (HasFatalFailure()) return;
    all.offered |= t.offered;
    all.personTook.insert(t.personTook.begin(), t.personTook.end());
    all.robotTook.insert(t.robotTook.begin(), t.robotTook.end());
    all.severalRuns |= t.severalRuns;
    drawn += t.winner == -1 ? 1 : 0;
    // The test for 0 or more keeps draws, and hands without a result, from counting as a robot's
    // win.
    robotWins += t.winner >= 0 && t.winner != setupOf(seed).person ? 1 : 0;
    personWins += t.winner == setupOf(seed).person ? 1 : 0;
  }
  // Equality, not a mask test: a prompt with any further bit would fail here too.
  EXPECT_EQ(all.offered, 1 | 2 | 64) << "the person is offered 吃, 碰 and 胡";
  EXPECT_TRUE(all.severalRuns) << "a 吃 with a choice of runs (the client's choice dialog)";
  EXPECT_EQ(all.personTook, (std::set<int>{5, 6, 7, 104})) << "the person's 吃, 碰, 偎 and win";
  EXPECT_EQ(all.robotTook, (std::set<int>{5, 6, 7, 104})) << "the robots' 吃, 碰, 偎 and wins";
  EXPECT_GT(drawn, 0);
  EXPECT_GT(robotWins, 0);
  EXPECT_GT(personWins, 0);
}

void expectWinResult(const json& r, int winner, int roomMode, int potBefore = 0) {
  EXPECT_EQ(r["huBtSeat"], winner);
  EXPECT_GE(r["yingXi"].get<int>(), peer::rules::kWinHuXi);
  int cards = 0, huXi = 0;
  // Checked before the loop, which uses this number to index the groups.
  ASSERT_LE(r["cpgDataListOb"]["num"].get<int>(), 7);
  for (int g = 0; g < r["cpgDataListOb"]["num"].get<int>(); ++g) {
    const json& group = r["cpgDataListOb"]["groups"][static_cast<std::size_t>(g)];
    huXi += group["huXi"].get<int>();
    // Unused places in a group hold -1: 12, 13, 14, -1 counts as three cards.
    for (int c : group["cards"]) cards += c >= 0 ? 1 : 0;
  }
  EXPECT_EQ(cards, 20) << "every card of the winner stands in a meld";
  EXPECT_EQ(huXi, r["yingXi"]);
  EXPECT_GE(r["huCpgData"]["type"].get<int>(), 1) << "the meld of the winning card";
  std::int64_t sum = 0;
  for (int s = 0; s < 3; ++s) {
    std::int64_t g = r["pointArr"][static_cast<std::size_t>(s)];
    // Holds for losers as well: a loser's points may be zero or below, but not above.
    EXPECT_EQ(g > 0, s == winner);
    sum += g;
  }
  // The points add up to the pot rather than to zero. With 6 left over and 3 for this hand, the
  // three seats sum to 9; in a mode without 镏子 they sum to 0.
  int pot = peer::rules::usesLiuZi(roomMode) ? potBefore + peer::rules::kLiuZiPerHand : 0;
  EXPECT_EQ(sum, pot) << "the losers pay the winner, who takes the 镏子 pot too";
  EXPECT_EQ(r["allLiuZi"], pot);
  EXPECT_EQ(r["leftLiuZi"], 0);
  EXPECT_EQ(r["roomMode"], roomMode);
}

// A seeded hand of each end: the first seed that ends so (the deal is fixed by the seed).
TEST(PeerDealer, SeededHandsEndInARobotsWinThePersonsWinAndADraw) {
  bool robotWin = false, personWin = false, drawnHand = false;
  for (std::uint32_t seed = 1; seed <= 300 && !(robotWin && personWin && drawnHand); ++seed) {
    SCOPED_TRACE(seed);
    Deal s = setupOf(seed);
    // The person always claims here, and only the first hand of each kind of end is examined.
    Tally t = playSeed(seed, true);
    if (HasFatalFailure()) return;
    if (t.winner >= 0 && t.winner != s.person && !robotWin) {
      robotWin = true;
      expectWinResult(t.result, t.winner, s.roomMode);
    }
    if (t.winner == s.person && !personWin) {
      personWin = true;
      expectWinResult(t.result, t.winner, s.roomMode);
    }
    if (t.winner == -1 && !drawnHand) {
      drawnHand = true;
      EXPECT_TRUE(t.result["diPai"].empty()) << "the pile ran out";
      EXPECT_EQ(t.result["pointArr"], json::array({0, 0, 0}));
      int pot = peer::rules::usesLiuZi(s.roomMode) ? peer::rules::kLiuZiPerHand : 0;
      EXPECT_EQ(t.result["leftLiuZi"], pot) << "a drawn hand leaves the pot";
    }
  }
  EXPECT_TRUE(robotWin);
  EXPECT_TRUE(personWin);
  EXPECT_TRUE(drawnHand);
}

TEST(PeerDealer, APersonWinsAStackedDeck) {
  std::vector<int> order = testsupport::personWinsDeck();
  ASSERT_TRUE(peer::Deck::isWhole(order));
  // Person and banker are both seat 0, so the first play is the person's, and 6 is the pot carried
  // in.
  HandPlay hand(peer::Deck::stacked(order, 0), 0, peer::HandOptions{1, 6, 2});
  TableMirror mirror(0);
  Tally tally;
  feed(hand.start(), 0, mirror, tally);
  ASSERT_EQ(hand.waiting(), HandPlay::Waiting::PersonPlay);
  // Card 9 has to be in the hand, because a card not held would be replaced by another.
  feed(hand.personPlays(0, 9), 0, mirror, tally);
  while (hand.waiting() == HandPlay::Waiting::Table) feed(hand.step(), 0, mirror, tally);
  ASSERT_EQ(hand.waiting(), HandPlay::Waiting::PersonClaim);
  EXPECT_EQ(mirror.shown(), 14);
  // Tests the 胡 bit alone, as other claims may be offered on the same card.
  EXPECT_TRUE(mirror.promptBits() & 64);
  feed(hand.personAnswers(64, 0), 0, mirror, tally);
  ASSERT_TRUE(mirror.over());
  expectWinResult(tally.result, 0, 1, 6);
  EXPECT_EQ(tally.result["yingXi"], 21);
  EXPECT_EQ(tally.result["card"], 14);
  EXPECT_EQ(tally.result["huCpgData"]["cards"], json::array({12, 13, 14, -1}));
  EXPECT_EQ(tally.result["allLiuZi"], 9) << "six left from before and three of this hand";
  EXPECT_EQ(tally.result["userCardArr"][0].size(), 20u) << "the winning hand shown whole";
  EXPECT_EQ(hand.potAfter(), 0);
}

TEST(PeerDealer, RefusesPlaysOutOfTurnAndCardsNotHeld) {
  std::mt19937 rng(9);
  HandPlay hand(peer::Deck::deal(rng, 0), 0);
  hand.start();
  ASSERT_EQ(hand.waiting(), HandPlay::Waiting::PersonPlay);
  EXPECT_TRUE(hand.personPlays(1, hand.hands()[0].front()).empty());  // not the person's seat
  EXPECT_TRUE(hand.personAnswers(2, 0).empty());                      // no prompt is open
  // A copy, since the play below changes the hand it is compared with.
  std::vector<int> before = hand.hands()[0];
  // Finds the lowest id not held. Should all twenty ids be in hand, the search ends at 20, which
  // is no card and so is not held either.
  int missing = 0;
  while (std::count(before.begin(), before.end(), missing)) ++missing;
  std::vector<peer::Outgoing> out = hand.personPlays(0, missing);
  ASSERT_FALSE(out.empty());
  int played = out[0].fields["card"];
  // Exactly one copy of the played card has left the hand: two before must be one after.
  EXPECT_EQ(std::count(before.begin(), before.end(), played),
            1 + std::count(hand.hands()[0].begin(), hand.hands()[0].end(), played))
      << "a card the person holds was played instead";
}

// Midway through a hand the snapshot alone rebuilds the client's table, which then plays on to
// the end with every check holding: at a turn of the person, at a prompt and between moves.
TEST(PeerDealer, ASnapshotRestoresTheHandMidway) {
  std::set<int> states;
  for (std::uint32_t seed = 1; seed <= 40 && states.size() < 3; ++seed) {
    // Each stopping point replays the seed from its deal, so the three do not affect one another.
    for (int at : {6, 15, 30}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " at move " << at);
      Deal s = setupOf(seed);
      std::mt19937 rng(seed);
      HandPlay hand(peer::Deck::deal(rng, s.banker), s.person, peer::HandOptions{s.roomMode, 0, 1});
      TableMirror before(s.person);
      Tally tally;
      feed(hand.start(), s.person, before, tally);
      playOut(hand, before, true, tally, [at](int moves) { return moves == at; });
      // The hand may end before the chosen move, and then there is nothing midway to restore.
      if (hand.waiting() == HandPlay::Waiting::Over) continue;
      json snap = wireSnapshot(hand);
      int state = snap["gameState"];
      states.insert(state);
      EXPECT_EQ(snap["leftNum"], before.pile());
      EXPECT_EQ(snap["userHandCardArr"][static_cast<std::size_t>(s.person)], json(before.mine()));
      EXPECT_EQ(snap["startInfo"]["bankBtSeat"], s.banker);
      if (state == 1) {
        EXPECT_EQ(snap["outTurn"]["btSeat"], before.turn());
      }
      if (state == 2) {
        EXPECT_EQ(snap["outTurn"]["btSeat"], s.person);
        EXPECT_EQ(snap["outTurn"]["iAction"], before.promptBits());
      }
      // This mirror starts blank and sees none of the earlier messages; all it knows comes from
      // the snapshot.
      TableMirror after(s.person);
      after.restore(snap);
      for (int seat = 0; seat < 3; ++seat) {
        EXPECT_EQ(after.handSize(seat), before.handSize(seat));
        EXPECT_EQ(after.melds(seat), before.melds(seat));
      }
      // The same hand goes on, now feeding only the restored mirror, so a detail missing from the
      // snapshot can show up in later moves.
      playOut(hand, after, true, tally);
      EXPECT_TRUE(after.over());
      if (HasFailure()) return;
    }
  }
  EXPECT_EQ(states, (std::set<int>{1, 2, 3})) << "a turn, a prompt and a move of the table were restored";
}

}  // namespace

namespace {

// Answers from a hostile client: a claim not offered passes; a 吃 run that does not fit, or no run
// at all, takes the first run that does.
TEST(PeerDealer, ClaimAnswersThatDoNotFitAreMadeSafe) {
  // `claims` tells whether the answer should still end in a 吃 or count as a pass.
  struct Case {
    int code;
    json groups;
    bool claims;
  } cases[] = {
      {2, nullptr, false},  // 碰 where only 吃 is offered
      {1, chiAnswer(-7), true},
      {1, {{"groups", {{{"cards", {99, "x", nullptr}}}}}}, true},
      {1, json::array(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groups.dump());
    bool tried = false;
    for (std::uint32_t seed = 1; seed <= 60 && !tried; ++seed) {
      Deal s = setupOf(seed);
      std::mt19937 rng(seed);
      HandPlay hand(peer::Deck::deal(rng, s.banker), s.person);
      TableMirror mirror(s.person);
      Tally tally;
      feed(hand.start(), s.person, mirror, tally);
      // Plays without claiming until the person is offered 吃 alone.
      playOut(hand, mirror, false, tally,
              [&](int) { return hand.waiting() == HandPlay::Waiting::PersonClaim && mirror.promptBits() == 1; });
      // Here the hand ended without a prompt for 吃 alone, so the next seed is tried.
      if (hand.waiting() != HandPlay::Waiting::PersonClaim) continue;
      tried = true;
      // Worked out before the answer's messages are fed, while the mirror still has the shown card
      // and the full hand.
      std::vector<int> runs = peer::rules::eatRuns(mirror.mine(), mirror.shown());
      std::vector<peer::Outgoing> out = hand.personAnswers(c.code, s.person, c.groups);
      if (!c.claims) {
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(hand.waiting(), HandPlay::Waiting::Table) << "the card goes on as passed";
        // With `tried` set, this also ends the search through the seeds.
        continue;
      }
      ASSERT_FALSE(out.empty());
      json anim = wire(out[0]);
      EXPECT_EQ(anim["animationType"], 5);
      // The first fitting run must be taken, so its lowest card is compared with the front of the
      // list.
      EXPECT_EQ(anim["cpgDataListOb"]["groups"][0]["cards"][0], runs.front());
      feed(out, s.person, mirror, tally);
      expectConsistent(hand);
    }
    // Without this, a case that never met its prompt would pass without having checked anything.
    EXPECT_TRUE(tried) << "no seed offered the person a 吃 alone";
  }
}

}  // namespace
