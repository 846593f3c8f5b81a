#include "tools/peer/dealer/Deck.h"

#include <algorithm>

namespace peer {

std::vector<int> Deck::full() {
  std::vector<int> cards;
  for (int id = 0; id < kCardKinds; ++id) {
    for (int c = 0; c < kCopies; ++c) cards.push_back(id);
  }
  return cards;
}

DealtCards Deck::deal(std::mt19937& rng, int banker) {
  std::vector<int> cards = full();
  std::shuffle(cards.begin(), cards.end(), rng);
  DealtCards d;
  d.banker = banker;
  std::size_t next = 0;
  for (int seat = 0; seat < 3; ++seat) {
    std::size_t n = seat == banker ? 20 : 19;
    auto& hand = d.hands[static_cast<std::size_t>(seat)];
    hand.assign(cards.begin() + static_cast<std::ptrdiff_t>(next),
                cards.begin() + static_cast<std::ptrdiff_t>(next + n));
    std::sort(hand.begin(), hand.end());
    next += n;
  }
  d.pile.assign(cards.begin() + static_cast<std::ptrdiff_t>(next), cards.end());
  return d;
}

}  // namespace peer
