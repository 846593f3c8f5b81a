/*
 * Runs one hand as a state machine in which each entry point returns the messages it produced.
 * waiting_ says whose move it is, and next_ what step() does when it is the table's. A played or
 * turned card goes through show() to offerClaims(), which prompts the person or leaves the robots'
 * best claim in robotClaim_; the card then ends in a meld through lay(), in the winner's hand or
 * in the discards. After a meld, turnTo() gives the claimer the turn. start() has to come first,
 * since until then next_ is None and step() does nothing.
 */
#include "tools/peer/dealer/HandPlay.h"

#include <algorithm>

#include "tools/peer/dealer/Robot.h"

namespace peer {
namespace {

using nlohmann::json;
using rules::Meld;

constexpr int kTurnUp = 2, kPlay = 3, kDiscard = 4, kAnimChi = 5, kAnimPeng = 6, kAnimWei = 7;
constexpr int kBitChi = 1, kBitPeng = 2, kBitHu = 64;
constexpr int kDrawn = -1;

Outgoing game(int sub, json fields) { return Outgoing{4, sub, 0, std::move(fields)}; }

json group(const Meld& m) { return {{"type", m.type}, {"huXi", m.huXi}, {"cards", m.cards}}; }

// The total is summed from the shown copies, so a hidden huXi does not show through it: a 偎 of 4
// and a 碰 of 2 total 2 when hideWei is set.
json groupList(const std::vector<Meld>& melds, bool hideWei = false) {
  json groups = json::array();
  int total = 0;
  for (const Meld& m : melds) {
    Meld shown = m;
    if (hideWei && m.type == rules::kTypeWei) shown.huXi = 0;  // another seat's 偎 counts nothing
    total += shown.huXi;
    groups.push_back(group(shown));
  }
  return {{"num", groups.size()}, {"totalPoint", total}, {"groups", groups}};
}

Outgoing animation(int seat, int card, int type, const std::vector<Meld>& melds = {}) {
  return game(115, {{"btSeat", seat}, {"card", card}, {"animationType", type}, {"cpgDataListOb", groupList(melds)}});
}

json turnRecord(int seat, int bits, bool turned, int card) {
  return {{"btSeat", seat}, {"iAction", bits}, {"isGetCard", turned ? 1 : 0}, {"getCardId", card}};
}

void removeOne(std::vector<int>& hand, int card) {
  auto it = std::find(hand.begin(), hand.end(), card);
  if (it != hand.end()) hand.erase(it);
}

// Claim kinds are numbered by rank (1 to 3) so they can be compared, while the client's bits are
// 1, 2 and 64; kind 0 maps to no bit.
int bitOf(int kind) { return kind == 3 ? kBitHu : kind == 2 ? kBitPeng : kind == 1 ? kBitChi : 0; }

}  // namespace

HandPlay::HandPlay(DealtCards dealt, int personSeat, HandOptions options)
    : hands_(std::move(dealt.hands)),
      pile_(std::move(dealt.pile)),
      person_(personSeat),
      banker_(dealt.banker),
      options_(options),
      pot_(std::max(0, options.pot)) {
  // Sorted once here: removals keep the order, so personTimedOut() can read the highest card from
  // the back.
  for (auto& h : hands_) std::sort(h.begin(), h.end());
  if (rules::usesLiuZi(options_.roomMode)) pot_ += rules::kLiuZiPerHand;
  // A drawn hand leaves this value alone, so the pot carries over; win() sets it to 0.
  potAfter_ = pot_;
}

int HandPlay::count(int seat, int card) const {
  const auto& h = hands_[static_cast<std::size_t>(seat)];
  return static_cast<int>(std::count(h.begin(), h.end(), card));
}

std::array<std::vector<int>, 3> HandPlay::meldCards() const {
  std::array<std::vector<int>, 3> cards;
  for (std::size_t s = 0; s < 3; ++s) {
    for (const Meld& m : melds_[s]) cards[s].insert(cards[s].end(), m.cards.begin(), m.cards.end());
  }
  return cards;
}

std::vector<Outgoing> HandPlay::start() {
  std::vector<Outgoing> out;
  int shownPot = rules::usesLiuZi(options_.roomMode) ? pot_ : 0;
  out.push_back(game(100, {{"bankBtSeat", banker_},
                           {"cardArr", hands_[static_cast<std::size_t>(person_)]},
                           {"roomMode", options_.roomMode},
                           {"leftLiuZi", shownPot}}));
  turnTo(banker_, out);
  return out;
}

// Opens a play turn for a seat that holds one card more than between moves. Clearing shown_ and
// promptBits_ ends the last card's business; for the person next_ is None, so nothing moves until
// personPlays() or personTimedOut().
void HandPlay::turnTo(int seat, std::vector<Outgoing>& out) {
  out.push_back(game(80, turnRecord(seat, 0, false, -1)));
  actor_ = seat;
  shown_ = -1;
  promptBits_ = 0;
  if (seat == person_) {
    waiting_ = Waiting::PersonPlay;
    next_ = Next::None;
  } else {
    waiting_ = Waiting::Table;
    next_ = Next::RobotPlays;
  }
}

std::vector<Outgoing> HandPlay::step() {
  if (waiting_ != Waiting::Table) return {};
  std::vector<Outgoing> out;
  switch (next_) {
    case Next::RobotPlays:
      return play(actor_, robot::choosePlay(hand(actor_)));
    case Next::Wei:
      wei(out);
      break;
    case Next::Claim:
      applyClaim(robotClaim_, out);
      break;
    case Next::Discard:
      out.push_back(animation(actor_, shown_, kDiscard));
      // The card goes to the seat that showed it before actor_ moves on; from seat 2 the turn
      // passes to (2 + 1) % 3 = 0.
      discards_[static_cast<std::size_t>(actor_)].push_back(shown_);
      shown_ = -1;
      pending_ = false;
      actor_ = (actor_ + 1) % 3;
      next_ = Next::TurnUp;
      break;
    case Next::TurnUp: {
      // The pile is tested when a card is due and not when the last one is taken, so the last card
      // can still be claimed or win.
      if (pile_.empty()) {
        drawn(out);
        break;
      }
      int card = pile_.back();
      pile_.pop_back();
      out.push_back(animation(actor_, card, kTurnUp));
      show(card, actor_, true, out);
      break;
    }
    case Next::None:
      break;
  }
  return out;
}

std::vector<Outgoing> HandPlay::play(int seat, int card) {
  std::vector<Outgoing> out;
  removeOne(hand(seat), card);
  out.push_back(animation(seat, card, kPlay));
  show(card, seat, false, out);
  return out;
}

void HandPlay::show(int card, int seat, bool turned, std::vector<Outgoing>& out) {
  shown_ = card;
  actor_ = seat;
  turned_ = turned;
  pending_ = turned;
  // A claim left from an earlier card must not survive, as offerClaims() only replaces it with a
  // higher kind.
  robotClaim_ = Claim{};
  // With two copies in the turner's hand the 偎 comes before every other claim, even a win by
  // another seat; it is laid on the next step().
  if (turned && count(seat, card) >= 2) {
    waiting_ = Waiting::Table;
    next_ = Next::Wei;
    return;
  }
  offerClaims(out);
}

std::optional<rules::Win> HandPlay::winFor(int seat, int card) const {
  // Only the turner of a card completes a triplet as its own; for the other seats, and for a
  // played card, findWin() scores that triplet as a 碰.
  bool claimed = !(turned_ && seat == actor_);
  return rules::findWin(melds_[static_cast<std::size_t>(seat)], hands_[static_cast<std::size_t>(seat)], card, claimed);
}

void HandPlay::offerClaims(std::vector<Outgoing>& out) {
  std::vector<int> order;
  // Seats in order of precedence. The turner comes first for a turned card, while a player cannot
  // claim the card it just played. With actor 1 the order is 1, 2, 0 for a turned card and 2, 0
  // for a played one.
  for (int i = turned_ ? 0 : 1; i < 3; ++i) order.push_back((actor_ + i) % 3);
  int next = (actor_ + 1) % 3;
  int personBits = 0, personRank = -1, robotRank = -1;
  for (int rank = 0; rank < static_cast<int>(order.size()); ++rank) {
    int s = order[static_cast<std::size_t>(rank)];
    bool hu = winFor(s, shown_).has_value();
    // The actor is left out because two copies in a turner's hand have already become a 偎.
    bool peng = s != actor_ && count(s, shown_) >= 2;
    std::vector<int> runs;
    if (s == next || (turned_ && s == actor_)) runs = rules::eatRuns(hand(s), shown_);
    if (s == person_) {
      personBits = (hu ? kBitHu : 0) | (peng ? kBitPeng : 0) | (runs.empty() ? 0 : kBitChi);
      personRank = rank;
      continue;
    }
    Claim c{s, kNone, -1};
    if (hu) {
      c.kind = kHu;
    } else if (peng && robot::wantsPeng(hand(s), shown_)) {
      c.kind = kPeng;
    } else if (!runs.empty()) {
      c.run = robot::chooseEat(hand(s), shown_, runs);
      if (c.run >= 0) c.kind = kChi;
    }
    // Strictly greater, so of two equal claims the one nearer to the actor stays.
    if (c.kind > robotClaim_.kind) {
      robotClaim_ = c;
      robotRank = rank;
    }
  }
  // The person sees only the claims that would win over the robots'.
  int offered = 0;
  // If a robot wants 碰 and the person could 吃 or 胡, only 64 is offered. Equal kinds are settled by
  // the lower rank, and with no robot claim (kind 0) every bit the person has is offered.
  for (int kind : {kChi, kPeng, kHu}) {
    if (!(personBits & bitOf(kind))) continue;
    if (kind > robotClaim_.kind || (kind == robotClaim_.kind && personRank < robotRank)) offered |= bitOf(kind);
  }
  if (offered) {
    promptAfterWei_ = false;
    prompt(person_, offered, out);
    return;
  }
  afterNoClaim();
}

void HandPlay::prompt(int seat, int bits, std::vector<Outgoing>& out) {
  json record = turnRecord(seat, bits, turned_, shown_);
  out.push_back(game(111, record));
  pending_ = false;  // a prompt shows a turned card face up
  if (seat != person_) return;
  // Kept so that snapshot() can repeat the same prompt and personAnswers() can check the answer
  // against the offered bits.
  promptRecord_ = record;
  promptBits_ = bits;
  waiting_ = Waiting::PersonClaim;
  next_ = Next::None;
}

// Used both when the person has nothing to answer and when they pass: robotClaim_ still holds what
// offerClaims() found, so the robot's claim goes ahead, else the card is discarded.
void HandPlay::afterNoClaim() {
  promptBits_ = 0;
  waiting_ = Waiting::Table;
  next_ = robotClaim_.kind != kNone ? Next::Claim : Next::Discard;
}

void HandPlay::lay(int seat, Meld meld, int animationType, std::vector<Outgoing>& out) {
  int card = shown_;
  // Every card of the meld leaves the hand but one copy of the shown card, which is taken.
  bool taken = false;
  // For a 吃 of 5 into 4, 5, 6 the hand loses 4 and 6; for three 5s it loses two of them.
  for (int c : meld.cards) {
    if (c == card && !taken) {
      taken = true;
      continue;
    }
    removeOne(hand(seat), c);
  }
  out.push_back(animation(seat, card, animationType, {meld}));
  melds_[static_cast<std::size_t>(seat)].push_back(std::move(meld));
  shown_ = -1;
  pending_ = false;
}

void HandPlay::wei(std::vector<Outgoing>& out) {
  int seat = actor_, card = shown_;
  lay(seat, Meld{rules::kTypeWei, rules::weiHuXi(card), {card, card, card}}, kAnimWei, out);
  // The card already lies in the meld, so the rest of the hand is tested alone: 19 cards less two
  // leave 17, which is five groups and a pair.
  std::optional<rules::Win> w = rules::findWin(melds_[static_cast<std::size_t>(seat)], hand(seat), -1, false);
  if (w) {
    shown_ = -1;
    if (seat != person_) {
      win(seat, *w, card, out);
      return;
    }
    promptAfterWei_ = true;
    actor_ = seat;
    prompt(person_, kBitHu, out);
    return;
  }
  turnTo(seat, out);
}

void HandPlay::applyClaim(const Claim& claim, std::vector<Outgoing>& out) {
  int s = claim.seat, card = shown_;
  // Here a robot claims a turned card the person was not prompted about, so it is revealed first;
  // the meld or win would otherwise follow a card still face down.
  if (pending_ && s != person_) prompt(s, bitOf(claim.kind), out);
  switch (claim.kind) {
    case kHu:
      if (std::optional<rules::Win> w = winFor(s, card)) {
        win(s, *w, card, out);
        return;
      }
      break;
    case kPeng:
      lay(s, Meld{rules::kTypePeng, rules::pengHuXi(card), {card, card, card}}, kAnimPeng, out);
      turnTo(s, out);
      return;
    case kChi:
      lay(s, Meld{rules::kTypeChi, rules::runHuXi(claim.run), {claim.run, claim.run + 1, claim.run + 2}}, kAnimChi,
          out);
      turnTo(s, out);
      return;
    default:
      break;
  }
  // Reached when the claim could not be carried out. Clearing it makes afterNoClaim() discard the
  // card; a robot's failed claim would otherwise be tried again on each step.
  robotClaim_ = Claim{};
  afterNoClaim();
}

std::vector<Outgoing> HandPlay::personPlays(int seat, int card) {
  if (waiting_ != Waiting::PersonPlay || seat != person_) return {};
  const auto& h = hand(person_);
  if (h.empty()) return {};
  if (count(person_, card) == 0) card = *std::max_element(h.begin(), h.end());
  return play(person_, card);
}

std::vector<Outgoing> HandPlay::personAnswers(int code, int seat, const json& groups) {
  if (waiting_ != Waiting::PersonClaim || seat != person_) return {};
  std::vector<Outgoing> out;
  if (promptAfterWei_) {
    std::optional<rules::Win> w = rules::findWin(melds_[static_cast<std::size_t>(person_)], hand(person_), -1, false);
    if (code == kBitHu && w) {
      const Meld& last = melds_[static_cast<std::size_t>(person_)].back();
      win(person_, *w, last.cards.front(), out);
    } else {
      turnTo(person_, out);
    }
    return out;
  }
  int bits = promptBits_;
  Claim c{person_, kNone, -1};
  if (code == kBitHu && (bits & kBitHu)) c.kind = kHu;
  if (code == kBitPeng && (bits & kBitPeng)) c.kind = kPeng;
  if (code == kBitChi && (bits & kBitChi)) {
    // Not empty: the 吃 bit is offered only when eatRuns() found a run, and the hand has not
    // changed since.
    std::vector<int> runs = rules::eatRuns(hand(person_), shown_);
    c.kind = kChi;
    c.run = runs.front();
    // The run the person picked: the lowest card of the answer's first group.
    if (groups.is_object() && groups.contains("groups") && !groups["groups"].empty()) {
      // Above every card id, so an answer without a valid card matches no run and the first one
      // stays. With runs 3 and 4 on offer, the cards 6, 4, 5 give 4.
      int first = 100;
      for (const json& id : groups["groups"][0].value("cards", json::array())) {
        if (id.is_number_integer() && rules::isCard(id.get<int>())) first = std::min(first, id.get<int>());
      }
      if (std::find(runs.begin(), runs.end(), first) != runs.end()) c.run = first;
    }
  }
  if (c.kind == kNone) {
    afterNoClaim();
    return out;
  }
  applyClaim(c, out);
  return out;
}

std::vector<Outgoing> HandPlay::personTimedOut() {
  if (waiting_ == Waiting::PersonPlay) {
    // As the client's automatic play would: the highest card not held three times.
    const auto& h = hand(person_);
    int card = h.back();
    for (auto it = h.rbegin(); it != h.rend(); ++it) {
      if (count(person_, *it) < 3) {
        card = *it;
        break;
      }
    }
    return play(person_, card);
  }
  // 128 is none of the claim bits, so it passes an ordinary prompt and declines a win after a 偎.
  if (waiting_ == Waiting::PersonClaim) return personAnswers(128, person_);
  return {};
}

void HandPlay::win(int seat, const rules::Win& w, int card, std::vector<Outgoing>& out) {
  waiting_ = Waiting::Over;
  next_ = Next::None;
  winner_ = seat;
  // After a 偎 the card is already in a meld and shown_ is -1, so it must not be added to the hand
  // a second time.
  bool took = rules::isCard(card) && w.winning.type != 0 && shown_ == card;
  if (took) hand(seat).push_back(card);  // the winning hand is shown whole
  std::sort(hand(seat).begin(), hand(seat).end());
  shown_ = -1;
  std::array<int, rules::kFanSlots> xi = rules::fans(w, options_.roomMode, pile_.empty());
  std::int64_t total = rules::fanTotal(w.huXi, xi, options_.roomMode);
  int pot = rules::usesLiuZi(options_.roomMode) ? pot_ : 0;
  gains_ = rules::gains(seat, total, options_.stake, pot);
  potAfter_ = 0;
  json hands = json::array();
  for (const auto& h : hands_) hands.push_back(h);
  // The rest of the pile in the order it would have turned up; a CardList holds 20 at most.
  std::vector<int> rest(pile_.rbegin(), pile_.rend());
  if (rest.size() > 20) rest.resize(20);
  std::vector<Meld> all = w.melds;
  if (all.size() > 7) all.resize(7);
  Meld winning = w.winning.type != 0 ? w.winning : Meld{0, 0, {}};
  out.push_back(game(104, {{"card", card},
                           {"huCpgData", group(winning)},
                           {"huBtSeat", seat},
                           {"pointArr", gains_},
                           {"diPai", rest},
                           {"userCardArr", hands},
                           {"cpgDataListOb", groupList(all)},
                           {"roomMode", options_.roomMode},
                           {"yingXi", w.huXi},
                           {"xiArray", xi},
                           {"allLiuZi", pot},
                           {"leftLiuZi", 0}}));
}

// Reached only with an empty pile and no card on the table. potAfter_ stays as the constructor set
// it, so the pot is passed on to the next hand.
void HandPlay::drawn(std::vector<Outgoing>& out) {
  waiting_ = Waiting::Over;
  next_ = Next::None;
  winner_ = kDrawn;
  gains_ = {};
  int pot = rules::usesLiuZi(options_.roomMode) ? pot_ : 0;
  json hands = json::array();
  for (const auto& h : hands_) hands.push_back(h);
  out.push_back(game(104, {{"card", -1},
                           {"huCpgData", {{"type", 0}, {"huXi", 0}, {"cards", json::array()}}},
                           {"huBtSeat", kDrawn},
                           {"pointArr", {0, 0, 0}},
                           {"diPai", pile_},
                           {"userCardArr", hands},
                           {"roomMode", options_.roomMode},
                           {"allLiuZi", pot},
                           {"leftLiuZi", pot}}));
}

json HandPlay::snapshot() const {
  constexpr int kOutCard = 1, kWaitAction = 2, kWaitAnimation = 3;
  json hands = json::array(), discards = json::array(), melds = json::array();
  for (int s = 0; s < 3; ++s) {
    const auto& h = hands_[static_cast<std::size_t>(s)];
    hands.push_back(s == person_ ? json(h) : json{{"count", h.size()}});
    discards.push_back(discards_[static_cast<std::size_t>(s)]);
    melds.push_back(groupList(melds_[static_cast<std::size_t>(s)], s != person_));
  }
  int shownPot = rules::usesLiuZi(options_.roomMode) ? pot_ : 0;
  json snap{{"userHandCardArr", hands},
            {"userOutCardArr", discards},
            {"jinCardArr", melds},
            {"leftNum", pile_.size()},
            {"startInfo", {{"bankBtSeat", banker_}, {"roomMode", options_.roomMode}, {"allLiuZi", shownPot}}},
            {"outCardBtSeat", actor_},
            {"cardId", shown_},
            {"roomMode", options_.roomMode},
            {"allLiuZi", shownPot},
            {"getCardBtSeat", shown_ >= 0 ? actor_ : -1},
            {"getCardId", shown_}};
  if (waiting_ == Waiting::Over) {
    snap["gameState"] = 0;
  } else if (waiting_ == Waiting::PersonPlay || (waiting_ == Waiting::Table && next_ == Next::RobotPlays)) {
    snap["gameState"] = kOutCard;
    snap["outTurn"] = turnRecord(actor_, 0, false, -1);
  } else if (waiting_ == Waiting::PersonClaim) {
    snap["gameState"] = kWaitAction;
    snap["outTurn"] = promptRecord_;
  } else {
    // The table is between moves: a card waits to be claimed, melded or discarded, or the next one
    // to be turned up.
    snap["gameState"] = kWaitAnimation;
    snap["outTurn"] = turnRecord(actor_, 0, turned_, shown_);
  }
  return snap;
}

}  // namespace peer
