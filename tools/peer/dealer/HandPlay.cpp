#include "tools/peer/dealer/HandPlay.h"

#include <algorithm>

namespace peer {
namespace {

using nlohmann::json;

Outgoing game(int sub, json fields) { return Outgoing{4, sub, 0, std::move(fields)}; }

Outgoing animation(int seat, int card, int type, json groups = json::object()) {
  return game(115, {{"btSeat", seat}, {"card", card}, {"animationType", type}, {"cpgDataListOb", groups}});
}

// 二七十 cards (face value 2, 7 or 10) score more.
bool isErQiShi(int card) {
  int face = card < 10 ? card + 12 : card - 9;
  int value = face % 11;
  return value == 2 || value == 7 || value == 10;
}

void removeOne(std::vector<int>& hand, int card) {
  auto it = std::find(hand.begin(), hand.end(), card);
  if (it != hand.end()) hand.erase(it);
}

constexpr int kTurnUp = 2, kPlay = 3, kDiscard = 4, kPeng = 6;
constexpr int kMeldPeng = 5, kActionPeng = 2;

}  // namespace

HandPlay::HandPlay(DealtCards dealt, int personSeat, std::uint32_t seed)
    : hands_(std::move(dealt.hands)),
      pile_(std::move(dealt.pile)),
      person_(personSeat),
      banker_(dealt.banker),
      rng_(seed) {
  for (json& m : melds_) m = json::array();
}

int HandPlay::count(int seat, int card) const {
  const auto& h = hands_[static_cast<std::size_t>(seat)];
  return static_cast<int>(std::count(h.begin(), h.end(), card));
}

std::vector<Outgoing> HandPlay::start() {
  std::vector<Outgoing> out;
  out.push_back(game(100, {{"bankBtSeat", banker_},
                           {"cardArr", hands_[static_cast<std::size_t>(person_)]},
                           {"roomMode", 0},
                           {"leftLiuZi", 0}}));
  turnTo(banker_, out);
  return out;
}

void HandPlay::turnTo(int seat, std::vector<Outgoing>& out) {
  out.push_back(game(80, {{"btSeat", seat}, {"iAction", 0}, {"isGetCard", 0}, {"getCardId", -1}}));
  actor_ = seat;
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
    case Next::RobotPlays: {
      const auto& hand = hands_[static_cast<std::size_t>(actor_)];
      std::uniform_int_distribution<std::size_t> pick(0, hand.size() - 1);
      return play(actor_, hand[pick(rng_)]);
    }
    case Next::Discard:
      out.push_back(animation(actor_, shownCard_, kDiscard));
      discards_[static_cast<std::size_t>(actor_)].push_back(shownCard_);
      shownCard_ = -1;
      actor_ = (actor_ + 1) % 3;
      next_ = Next::TurnUp;
      return out;
    case Next::TurnUp: {
      if (pile_.empty()) return end();
      int card = pile_.back();
      pile_.pop_back();
      out.push_back(animation(actor_, card, kTurnUp));
      shownCard_ = card;
      shownTurned_ = true;
      offerClaims(out);
      return out;
    }
    case Next::None:
      break;
  }
  return out;
}

std::vector<Outgoing> HandPlay::play(int seat, int card) {
  std::vector<Outgoing> out;
  removeOne(hands_[static_cast<std::size_t>(seat)], card);
  out.push_back(animation(seat, card, kPlay));
  actor_ = seat;
  shownCard_ = card;
  shownTurned_ = false;
  offerClaims(out);
  return out;
}

void HandPlay::offerClaims(std::vector<Outgoing>& out) {
  // Robots holding two of the card are offered it too, and pass; only the person is asked.
  if (person_ != actor_ && count(person_, shownCard_) >= 2) {
    out.push_back(game(111, {{"btSeat", person_},
                             {"iAction", kActionPeng},
                             {"isGetCard", shownTurned_ ? 1 : 0},
                             {"getCardId", shownCard_}}));
    waiting_ = Waiting::PersonClaim;
    next_ = Next::None;
    return;
  }
  waiting_ = Waiting::Table;
  next_ = Next::Discard;
}

std::vector<Outgoing> HandPlay::pass() {
  waiting_ = Waiting::Table;
  next_ = Next::Discard;
  return {};
}

std::vector<Outgoing> HandPlay::claimPeng() {
  std::vector<Outgoing> out;
  int card = shownCard_;
  auto& hand = hands_[static_cast<std::size_t>(person_)];
  removeOne(hand, card);
  removeOne(hand, card);
  int huXi = isErQiShi(card) ? 3 : 2;
  json meld{{"type", kMeldPeng}, {"huXi", huXi}, {"cards", {card, card, card}}};
  melds_[static_cast<std::size_t>(person_)].push_back(meld);
  for (int i = 0; i < 3; ++i) meldCards_[static_cast<std::size_t>(person_)].push_back(card);
  out.push_back(animation(person_, card, kPeng, {{"num", 1}, {"totalPoint", huXi}, {"groups", json::array({meld})}}));
  shownCard_ = -1;
  turnTo(person_, out);
  return out;
}

std::vector<Outgoing> HandPlay::personPlays(int seat, int card) {
  if (waiting_ != Waiting::PersonPlay || seat != person_) return {};
  const auto& hand = hands_[static_cast<std::size_t>(person_)];
  if (count(person_, card) == 0) card = *std::max_element(hand.begin(), hand.end());
  return play(person_, card);
}

std::vector<Outgoing> HandPlay::personAnswers(int code, int seat) {
  if (waiting_ != Waiting::PersonClaim) return {};
  if (code == kActionPeng && seat == person_ && count(person_, shownCard_) >= 2) return claimPeng();
  return pass();
}

std::vector<Outgoing> HandPlay::personTimedOut() {
  if (waiting_ == Waiting::PersonPlay) {
    const auto& hand = hands_[static_cast<std::size_t>(person_)];
    return play(person_, *std::max_element(hand.begin(), hand.end()));
  }
  if (waiting_ == Waiting::PersonClaim) return pass();
  return {};
}

std::vector<Outgoing> HandPlay::end() {
  waiting_ = Waiting::Over;
  next_ = Next::None;
  json hands = json::array();
  for (const auto& h : hands_) hands.push_back(h);
  return {game(104, {{"card", -1},
                     {"huCpgData", {{"type", 0}, {"huXi", 0}, {"cards", json::array()}}},
                     {"huBtSeat", -1},
                     {"pointArr", {0, 0, 0}},
                     {"diPai", pile_},
                     {"userCardArr", hands},
                     {"roomMode", 0}})};
}

}  // namespace peer
