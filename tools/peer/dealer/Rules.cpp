/*
 * Holds the card arithmetic and scoring as functions without state. findWin() joins a hand with
 * the card in question, has bestSplit() search for the grouping with the highest huXi and adds the
 * open melds; its Win goes to fans(), whose slots fanTotal() turns into points and gains() into
 * what each seat wins or pays. Ids 0 to 9 are one suit and 10 to 19 the big one, which the run
 * checks rely on.
 */
#include "tools/peer/dealer/Rules.h"

#include <algorithm>

namespace peer::rules {

int faceValue(int card) { return card % 10 + 1; }
bool isBig(int card) { return card >= 10; }
bool isCard(int card) { return card >= 0 && card < kCardKinds; }

bool isRed(int card) {
  int v = faceValue(card);
  return v == 2 || v == 7 || v == 10;
}

int pengHuXi(int card) { return isRed(card) ? 3 : 2; }
int weiHuXi(int card) { return isRed(card) ? 6 : 4; }
bool runFits(int first) { return isCard(first) && first % 10 <= 7; }
// Only a run starting at face value 1 scores: 0, 1, 2 gives 3 and 10, 11, 12 gives 6.
int runHuXi(int first) { return first % 10 == 0 ? (isBig(first) ? 6 : 3) : 0; }
int erQiShiHuXi(int first) { return isBig(first) ? 6 : 3; }

std::vector<int> eatRuns(const std::vector<int>& hand, int x) {
  std::vector<int> runs;
  if (!isCard(x)) return runs;
  // The face value guards the suit's ends: for x = 10 the offset -1 would reach id 9, which is in
  // the other suit.
  auto has = [&](int offset) {
    int id = x + offset;
    int v = faceValue(x);
    if (offset < 0 && v + offset < 1) return false;
    if (offset > 0 && v + offset > 10) return false;
    return std::find(hand.begin(), hand.end(), id) != hand.end();
  };
  if (has(-2) && has(-1)) runs.push_back(x - 2);
  if (has(-1) && has(1)) runs.push_back(x - 1);
  if (has(1) && has(2)) runs.push_back(x);
  return runs;
}

Counts countCards(const std::vector<int>& cards) {
  Counts n{};
  for (int c : cards) {
    if (isCard(c)) ++n[static_cast<std::size_t>(c)];
  }
  return n;
}

namespace {

struct Split {
  int huXi = 0;
  std::vector<Meld> melds;
};

// The best split of every card of `n` into runs, 二七十, triplets and one pair.
std::optional<Split> bestSplit(Counts& n, bool pairUsed, int claimedKind) {
  int low = 0;
  while (low < kCardKinds && n[static_cast<std::size_t>(low)] == 0) ++low;
  if (low == kCardKinds) {
    // Every card has found a group, but a win also needs its one pair.
    if (!pairUsed) return std::nullopt;
    return Split{};
  }
  std::optional<Split> best;
  auto tryTake = [&](std::vector<int> cards, int type, int huXi, bool pair) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
      if (n[static_cast<std::size_t>(cards[i])] == 0) {
        for (std::size_t j = 0; j < i; ++j) ++n[static_cast<std::size_t>(cards[j])];
        return;
      }
      --n[static_cast<std::size_t>(cards[i])];
    }
    std::optional<Split> rest = bestSplit(n, pairUsed || pair, claimedKind);
    // The counts are put back before the result is looked at, so each try starts from the same n.
    for (int c : cards) ++n[static_cast<std::size_t>(c)];
    if (!rest) return;
    rest->huXi += huXi;
    rest->melds.insert(rest->melds.begin(), Meld{type, huXi, std::move(cards)});
    if (!best || rest->huXi > best->huXi) best = std::move(rest);
  };
  // A triplet finished by a claimed card scores as 碰: three of id 6 give 3 here and 6 otherwise.
  if (low == claimedKind) {
    tryTake({low, low, low}, kTypePeng, pengHuXi(low), false);
  } else {
    tryTake({low, low, low}, kTypeWei, weiHuXi(low), false);
  }
  if (runFits(low)) tryTake({low, low + 1, low + 2}, kTypeRun, runHuXi(low), false);
  if (low % 10 == 1) tryTake({low, low + 5, low + 8}, kTypeRun, erQiShiHuXi(low), false);
  if (!pairUsed) tryTake({low, low}, kTypePair, 0, true);
  return best;
}

}  // namespace

std::optional<Win> findWin(const std::vector<Meld>& open, const std::vector<int>& hand, int card, bool claimed) {
  std::vector<int> all = hand;
  if (isCard(card)) all.push_back(card);
  // Groups of three and one pair need 3k + 2 cards, such as 19 + 1 = 20 or, after one meld, 16 + 1
  // = 17.
  if (all.size() % 3 != 2) return std::nullopt;
  Counts n = countCards(all);
  std::optional<Split> split = bestSplit(n, false, claimed ? card : -1);
  if (!split) return std::nullopt;
  Win w;
  w.melds = open;
  for (const Meld& m : open) w.huXi += m.huXi;
  w.huXi += split->huXi;
  // The pair goes last, as the result window lists it after the triplets and runs.
  std::stable_partition(split->melds.begin(), split->melds.end(), [](const Meld& m) { return m.type != kTypePair; });
  for (const Meld& m : split->melds) {
    // The pair is last, so a card found in both a pair and another group is credited to the
    // triplet or run.
    if (isCard(card) && w.winning.type == 0 && std::find(m.cards.begin(), m.cards.end(), card) != m.cards.end()) {
      w.winning = m;
    }
    w.melds.push_back(m);
  }
  if (w.huXi < kWinHuXi) return std::nullopt;
  return w;
}

std::array<int, kFanSlots> fans(const Win& win, int roomMode, bool lastCard) {
  std::array<int, kFanSlots> xi{};
  int red = 0, big = 0, small = 0;
  bool anyRun = false;
  for (const Meld& m : win.melds) {
    if (m.type == kTypeRun || m.type == kTypeChi) anyRun = true;
    for (int c : m.cards) {
      red += isRed(c) ? 1 : 0;
      (isBig(c) ? big : small) += 1;
    }
  }
  // In these modes slots 15 and 16 hold a factor; in the others, points to add.
  bool multiplying = roomMode == 2 || roomMode == 3;
  if (big >= 18) xi[6] = 3;
  if (small >= 16) xi[7] = 3;
  if (!anyRun) xi[12] = 2;
  if (red == 0) xi[15] = multiplying ? 2 : 5;
  if (red == 1) xi[16] = multiplying ? 2 : 3;
  if (lastCard) xi[20] = 3;
  if (red >= 10) xi[21] = 3;
  return xi;
}

std::int64_t fanTotal(int huXi, const std::array<int, kFanSlots>& xi, int roomMode) {
  bool multiplying = roomMode == 2 || roomMode == 3;
  std::int64_t total = huXi;
  for (int slot = 0; slot < kFanSlots; ++slot) {
    std::int64_t v = xi[static_cast<std::size_t>(slot)];
    if (v <= 0) continue;
    bool times = slot == 9 || slot == 12 || (multiplying && (slot == 15 || slot == 16));
    // A factor adds to the base and does not compound with others: 15 huXi with slot 12 = 2 and
    // slot 20 = 3 gives 15 + 15 + 3 = 33.
    total += times ? static_cast<std::int64_t>(huXi) * (v - 1) : v;
  }
  return total;
}

bool usesLiuZi(int roomMode) { return roomMode == 1 || roomMode == 3; }

std::array<std::int64_t, 3> gains(int winner, std::int64_t total, int stake, int pot) {
  std::array<std::int64_t, 3> g{};
  // With winner 1, total 20, stake 2 and pot 30, pay is 40 and the result is -40, 110, -40. A
  // stake below 1 counts as 1.
  std::int64_t pay = total * std::max(1, stake);
  for (int s = 0; s < 3; ++s) {
    g[static_cast<std::size_t>(s)] = s == winner ? 2 * pay + std::max(0, pot) : -pay;
  }
  return g;
}

}  // namespace peer::rules
