#pragma once

#include <vector>

namespace peer::robot {

// How the dealer's robots play: they keep what already fits together (triplets, runs, 二七十,
// pairs, two cards of a run) and give up what fits least. Every choice is deterministic.

// A measure of how well a hand hangs together; more is better.
int handValue(const std::vector<int>& hand);
// The card to play: the one whose loss costs least, never one of a held triplet while others remain.
int choosePlay(const std::vector<int>& hand);
// Whether to 碰 `card` holding two of it (a held triplet is kept whole).
bool wantsPeng(const std::vector<int>& hand, int card);
// The run to 吃 among `runs` (first cards), or -1 to let the card go.
int chooseEat(const std::vector<int>& hand, int card, const std::vector<int>& runs);

}  // namespace peer::robot
