#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace peer::rules {

// The rules the dealer plays by, as far as the client can see them. Cards are ids 0–9 (small
// 一…十) and 10–19 (big 壹…拾), four of each; the banker is dealt 20, the others 19, the rest is
// the pile that the seats turn up in turn.
//
// 胡息 of a meld (the values the 4/115 and 4/104 groups carry; the client's tally only adds them):
//
//   meld                                   type        small card   big card
//   碰 (claimed triplet) of 二, 七, 十      5           3            3
//   other 碰                               5           2            2
//   偎 (turned triplet) or 坎 (three held)  4           二七十 6, other 4 (either suit)
//   run 一二三 (吃 or held)                 3 / 2       3            6
//   run 二七十 of one suit (held only)      2           3            6
//   any other run                          3 / 2       0            0
//   the pair of a winning hand             1           0            0
//
// 胡: a seat wins when its open melds and its hand, with the card it takes, stand wholly in melds
// (held runs, 坎 and exactly one pair) and the 胡息 of all of them reaches kWinHuXi. A triplet of
// the taken card's kind counts as a 碰 unless the winner turned that card up itself.
constexpr int kCardKinds = 20;
constexpr int kWinHuXi = 15;

constexpr int kTypePair = 1, kTypeRun = 2, kTypeChi = 3, kTypeWei = 4, kTypePeng = 5;

int faceValue(int card);  // 1–10
bool isBig(int card);
bool isRed(int card);  // 二, 七, 十 of either suit
bool isCard(int card);

int pengHuXi(int card);
int weiHuXi(int card);
int runHuXi(int first);      // consecutive run first, first + 1, first + 2
int erQiShiHuXi(int first);  // first is 1 or 11
bool runFits(int first);     // first … first + 2 stay in one suit

struct Meld {
  int type = 0;
  int huXi = 0;
  std::vector<int> cards;
};

// The 吃 runs the client's choice offers for card x against a hand: the first cards of the runs
// from x − 2, x − 1 and x, in that order, when the hand holds the other two cards of the run.
std::vector<int> eatRuns(const std::vector<int>& hand, int x);

using Counts = std::array<int, kCardKinds>;
Counts countCards(const std::vector<int>& cards);

struct Win {
  std::vector<Meld> melds;  // the open melds, then the held ones (the pair last)
  int huXi = 0;
  Meld winning;  // the meld that holds the taken card (its type 0 when none was taken)
};

// A win for a seat with these open melds and this hand when it takes `card` (-1: none, the hand
// must stand alone); `claimed` when the card was shown by another seat (its triplet is a 碰).
std::optional<Win> findWin(const std::vector<Meld>& open, const std::vector<int>& hand, int card, bool claimed);

// Fan slots of a GameEndRecord (23 values); those the dealer knows:
//   6 大字 (18 or more big cards) +3, 7 小字 (16 or more small) +3, 12 对子胡 (no run) ×2,
//   15 乌胡 (no red card) +5 in room modes 0, 1 / ×2 in modes 2, 3, 16 点胡 (one red card) +3 / ×2,
//   20 海底 (won on the pile's last card) +3, 21 红胡 (10 or more red cards) +3.
constexpr int kFanSlots = 23;
std::array<int, kFanSlots> fans(const Win& win, int roomMode, bool lastCard);
// The total the result window shows: base 胡息, added slots, and base × (v − 1) per multiplier.
std::int64_t fanTotal(int huXi, const std::array<int, kFanSlots>& xi, int roomMode);

// 镏子 (room modes 1 and 3): each hand adds one from each seat to the pot; the winner takes it,
// a drawn hand leaves it for the next.
constexpr int kLiuZiPerHand = 3;
bool usesLiuZi(int roomMode);

// Each loser pays total × stake; the winner gets both payments and the 镏子 pot.
std::array<std::int64_t, 3> gains(int winner, std::int64_t total, int stake, int pot);

}  // namespace peer::rules
