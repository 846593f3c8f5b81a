#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "tools/peer/dealer/Deck.h"

namespace peer {

// A game message for the person's client, by its layout's field names.
struct Outgoing {
  int main = 4;
  int sub = 0;
  std::uint32_t remain = 0;
  nlohmann::json fields = nlohmann::json::object();
};

// One hand of the dealer's table: a person at one seat, robots at the others. It knows just enough
// of the rules to keep every client check true: each seat holds 19 cards plus three per meld
// between moves (20 while it must play), a card is shown before it is claimed, a claimed or
// discarded card is the last one shown, and the pile never runs below what the client shows.
//
// Play: the banker plays first; a played card may be claimed (碰, by a seat holding two of it),
// else it goes to its player's discards and the next seat turns up the top of the pile; a turned
// card may be claimed by the other seats, else it goes to its turner's discards and the next seat
// turns up. A claimer then plays. Robots never claim. The hand ends drawn when the pile is empty.
class HandPlay {
 public:
  enum class Waiting {
    Table,        // the table moves next (a robot plays, a card is discarded or turned up)
    PersonPlay,   // 4/80 was sent for the person's seat
    PersonClaim,  // 4/111 was sent for the person's seat
    Over,         // the hand ended; 4/104 was sent
  };

  HandPlay(DealtCards dealt, int personSeat, std::uint32_t seed);

  // 4/100 with the person's hand, then 4/80 for the banker.
  std::vector<Outgoing> start();
  Waiting waiting() const { return waiting_; }
  // The table's next move (only while waiting() is Table).
  std::vector<Outgoing> step();
  // The person's 4/110; refused (nothing) when it is not their turn or seat. A card they do not
  // hold is replaced by one they do, so their client never waits on a play that cannot come.
  std::vector<Outgoing> personPlays(int seat, int card);
  // The person's 4/111 answer: 碰 (2) when offered, anything else passes.
  std::vector<Outgoing> personAnswers(int code, int seat);
  // The person let the turn or the prompt run out: the highest card is played, a prompt passed.
  std::vector<Outgoing> personTimedOut();

  int personSeat() const { return person_; }
  int banker() const { return banker_; }
  const std::array<std::vector<int>, 3>& hands() const { return hands_; }
  const std::array<std::vector<int>, 3>& discards() const { return discards_; }
  // Cards in melds, by seat (three per 碰).
  const std::array<std::vector<int>, 3>& meldCards() const { return meldCards_; }
  const std::vector<int>& pile() const { return pile_; }

 private:
  enum class Next { None, RobotPlays, Discard, TurnUp };

  std::vector<Outgoing> play(int seat, int card);
  // After a card is shown: prompt the person when they can claim it, else discard it next.
  void offerClaims(std::vector<Outgoing>& out);
  std::vector<Outgoing> pass();
  std::vector<Outgoing> claimPeng();
  void turnTo(int seat, std::vector<Outgoing>& out);
  std::vector<Outgoing> end();
  int count(int seat, int card) const;

  std::array<std::vector<int>, 3> hands_;
  std::array<std::vector<int>, 3> discards_;
  std::array<std::vector<int>, 3> meldCards_;
  std::array<nlohmann::json, 3> melds_;  // CardGroup objects by seat
  std::vector<int> pile_;
  int person_;
  int banker_;
  std::mt19937 rng_;
  Waiting waiting_ = Waiting::Table;
  Next next_ = Next::None;
  int actor_ = -1;      // seat whose move is next / who showed the card
  int shownCard_ = -1;  // the card on the table
  bool shownTurned_ = false;
};

}  // namespace peer
