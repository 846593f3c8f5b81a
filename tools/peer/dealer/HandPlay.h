#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/peer/dealer/Deck.h"
#include "tools/peer/dealer/Rules.h"

namespace peer {

// A game message for the person's client, by its layout's field names.
struct Outgoing {
  int main = 4;
  int sub = 0;
  std::uint32_t remain = 0;
  nlohmann::json fields = nlohmann::json::object();
};

struct HandOptions {
  int roomMode = 0;
  int pot = 0;    // 镏子 left from the hands before (room modes 1 and 3)
  int stake = 1;  // what one point of the result is worth
};

// One hand of the dealer's table: a person at one seat, robots at the others, played by the rules
// of Rules.h so that every client check holds: each seat holds 19 cards plus three per meld between
// moves (20 while it must play), a card is shown before it is claimed, a claimed or discarded card
// is the last one shown, and the pile never runs below what the client shows.
//
// Play: the banker plays first. A played card may be claimed by the other seats (胡, 碰; 吃 by the
// next seat only), else it goes to its player's discards and the next seat turns up the top of the
// pile. A turned card that makes a triplet with two in the turner's hand is laid down as 偎 at
// once; otherwise every seat may claim it (胡, 碰; 吃 by the turner and the next seat), else it
// goes to the turner's discards and the next seat turns up. Claims rank 胡, 碰, 吃, then by seat
// from the one who showed the card; the person is prompted only with the claims that outrank what
// the robots want. A claimer then plays. The hand ends with a win or, when the pile runs out, drawn.
class HandPlay {
 public:
  enum class Waiting {
    Table,        // the table moves next (a robot plays or claims, a card is discarded or turned up)
    PersonPlay,   // 4/80 was sent for the person's seat
    PersonClaim,  // 4/111 was sent for the person's seat
    Over,         // the hand ended; 4/104 was sent
  };

  HandPlay(DealtCards dealt, int personSeat, HandOptions options = {});

  // 4/100 with the person's hand, then 4/80 for the banker.
  std::vector<Outgoing> start();
  Waiting waiting() const { return waiting_; }
  // The table's next move (only while waiting() is Table).
  std::vector<Outgoing> step();
  // The person's 4/110; refused (nothing) when it is not their turn or seat. A card they do not
  // hold is replaced by one they do, so their client never waits on a play that cannot come.
  std::vector<Outgoing> personPlays(int seat, int card);
  // The person's 4/111 answer (code 1 吃 with the run in `groups`, 2 碰, 64 胡, else a pass); an
  // answer that was not offered passes, a 吃 run that does not fit takes the first that does.
  std::vector<Outgoing> personAnswers(int code, int seat, const nlohmann::json& groups = nullptr);
  // The person let the turn or the prompt run out: a card is played for them, a prompt passed.
  std::vector<Outgoing> personTimedOut();

  // The fields of the 3/1 TableSnapshot that puts the person's client back into this hand.
  nlohmann::json snapshot() const;

  int personSeat() const { return person_; }
  int banker() const { return banker_; }
  const std::array<std::vector<int>, 3>& hands() const { return hands_; }
  const std::array<std::vector<int>, 3>& discards() const { return discards_; }
  const std::array<std::vector<rules::Meld>, 3>& melds() const { return melds_; }
  // Cards in melds, by seat.
  std::array<std::vector<int>, 3> meldCards() const;
  const std::vector<int>& pile() const { return pile_; }
  // The card on the table (-1 none).
  int shownCard() const { return shown_; }
  // Once over: the winner's seat, or -1 for a drawn hand.
  int winner() const { return winner_; }
  const std::array<std::int64_t, 3>& gains() const { return gains_; }
  // The 镏子 pot left for the next hand.
  int potAfter() const { return potAfter_; }

 private:
  enum class Next { None, RobotPlays, Wei, Claim, Discard, TurnUp };
  enum Kind { kNone = 0, kChi = 1, kPeng = 2, kHu = 3 };
  struct Claim {
    int seat = -1;
    int kind = kNone;
    int run = -1;
  };

  std::vector<Outgoing> play(int seat, int card);
  void show(int card, int seat, bool turned, std::vector<Outgoing>& out);
  void offerClaims(std::vector<Outgoing>& out);
  void lay(int seat, rules::Meld meld, int animationType, std::vector<Outgoing>& out);
  void wei(std::vector<Outgoing>& out);
  void applyClaim(const Claim& claim, std::vector<Outgoing>& out);
  void afterNoClaim();
  void turnTo(int seat, std::vector<Outgoing>& out);
  void prompt(int seat, int bits, std::vector<Outgoing>& out);
  std::optional<rules::Win> winFor(int seat, int card) const;
  void win(int seat, const rules::Win& w, int card, std::vector<Outgoing>& out);
  void drawn(std::vector<Outgoing>& out);
  int count(int seat, int card) const;
  std::vector<int>& hand(int seat) { return hands_[static_cast<std::size_t>(seat)]; }

  std::array<std::vector<int>, 3> hands_;
  std::array<std::vector<int>, 3> discards_;
  std::array<std::vector<rules::Meld>, 3> melds_;
  std::vector<int> pile_;
  int person_;
  int banker_;
  HandOptions options_;
  int pot_ = 0;
  Waiting waiting_ = Waiting::Table;
  Next next_ = Next::None;
  int actor_ = -1;  // seat whose move is next / who showed the card
  int shown_ = -1;  // the card on the table
  bool turned_ = false;
  bool pending_ = false;  // the turned card is still face down on the client
  Claim robotClaim_;      // what a robot takes when the person lets the card go
  int promptBits_ = 0;    // the person's open prompt
  bool promptAfterWei_ = false;
  nlohmann::json promptRecord_;
  int winner_ = -2;
  std::array<std::int64_t, 3> gains_{};
  int potAfter_ = 0;
};

}  // namespace peer
