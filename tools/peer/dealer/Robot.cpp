/*
 * Scores a hand by its best split into groups and picks each move by comparing scores. value()
 * searches the splits recursively over card counts with a memo, handValue() wraps it for a list of
 * cards, and the play and 吃 choices call that on copies of the hand with cards removed. Nothing is
 * kept between calls.
 */
#include "tools/peer/dealer/Robot.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "tools/peer/dealer/Rules.h"

namespace peer::robot {
namespace {

using rules::Counts;

// A base-5 number with one digit per kind: counts run from 0 to 4, so different hands get
// different keys, and 5^20 fits in 64 bits.
std::uint64_t key(const Counts& n) {
  std::uint64_t k = 0;
  for (int c : n) k = k * 5 + static_cast<std::uint64_t>(c);
  return k;
}

// Best score of the cards of n: triplet 4, run or 二七十 3, pair 2, two cards of a run 1.
int value(Counts& n, std::unordered_map<std::uint64_t, int>& memo) {
  // The lowest card left either starts a group or stays alone, so only groups from there are
  // tried; each branch removes a card, which ends the recursion.
  int low = 0;
  while (low < rules::kCardKinds && n[static_cast<std::size_t>(low)] == 0) ++low;
  if (low == rules::kCardKinds) return 0;
  std::uint64_t k = key(n);
  if (auto it = memo.find(k); it != memo.end()) return it->second;
  int best = 0;
  auto take = [&](std::initializer_list<int> cards, int score) {
    Counts before = n;
    for (int c : cards) {
      if (!rules::isCard(c) || n[static_cast<std::size_t>(c)] == 0) {
        n = before;
        return;
      }
      --n[static_cast<std::size_t>(c)];
    }
    best = std::max(best, score + value(n, memo));
    n = before;
  };
  // Ids 9 and 10 are neighbours in different suits, so a run must not cross from one to the other.
  bool sameSuit1 = low % 10 <= 8, sameSuit2 = low % 10 <= 7;
  take({low}, 0);
  take({low, low}, 2);
  take({low, low, low}, 4);
  if (sameSuit2) take({low, low + 1, low + 2}, 3);
  if (sameSuit1) take({low, low + 1}, 1);
  if (sameSuit2) take({low, low + 2}, 1);
  if (low % 10 == 1) {
    take({low, low + 5, low + 8}, 3);
    take({low, low + 5}, 1);
    take({low, low + 8}, 1);
  }
  if (low % 10 == 6) take({low, low + 3}, 1);
  memo[k] = best;
  return best;
}

std::vector<int> without(std::vector<int> hand, std::initializer_list<int> cards) {
  for (int c : cards) {
    auto it = std::find(hand.begin(), hand.end(), c);
    if (it != hand.end()) hand.erase(it);
  }
  return hand;
}

}  // namespace

int handValue(const std::vector<int>& hand) {
  Counts n = rules::countCards(hand);
  std::unordered_map<std::uint64_t, int> memo;
  return value(n, memo);
}

int choosePlay(const std::vector<int>& hand) {
  Counts n = rules::countCards(hand);
  bool onlyTriplets = std::all_of(hand.begin(), hand.end(), [&](int c) { return n[static_cast<std::size_t>(c)] >= 3; });
  int bestCard = hand.empty() ? -1 : hand.back();
  int bestValue = -1;
  for (int c = 0; c < rules::kCardKinds; ++c) {
    int held = n[static_cast<std::size_t>(c)];
    if (held == 0 || (held >= 3 && !onlyTriplets)) continue;
    int v = handValue(without(hand, {c}));
    // Strict, so a tie goes to the lowest id. From 0, 1, 2, 14 playing 14 leaves 3 points and any
    // other card leaves 1, so 14 goes.
    if (v > bestValue) {
      bestValue = v;
      bestCard = c;
    }
  }
  return bestCard;
}

bool wantsPeng(const std::vector<int>& hand, int card) { return std::count(hand.begin(), hand.end(), card) == 2; }

int chooseEat(const std::vector<int>& hand, int card, const std::vector<int>& runs) {
  int before = handValue(hand);
  int bestRun = -1;
  int bestGain = 1;  // a run must be worth more than the two cards were
  for (int first : runs) {
    std::vector<int> used;
    for (int c = first; c < first + 3; ++c) {
      if (c != card) used.push_back(c);
    }
    // Holding 3, 5, 5 with 4 shown, the hand is worth 2 and the 5 left over 0, so the gain is 0 +
    // 3 - 2 = 1 and the card is let go.
    int gain = handValue(without(hand, {used[0], used[1]})) + 3 - before;
    if (gain > bestGain) {
      bestGain = gain;
      bestRun = first;
    }
  }
  return bestRun;
}

}  // namespace peer::robot
