#pragma once

#include <array>
#include <random>
#include <vector>

namespace peer {

// A dealt hand: 20 cards to the banker, 19 to each other seat, the rest (22) the pile, whose top
// is its last element.
struct DealtCards {
  int banker = 0;
  std::array<std::vector<int>, 3> hands;
  std::vector<int> pile;
};

class Deck {
 public:
  static constexpr int kCardKinds = 20;
  static constexpr int kCopies = 4;
  static constexpr int kCards = kCardKinds * kCopies;

  // Four of each card id 0 to 19, in order.
  static std::vector<int> full();
  static DealtCards deal(std::mt19937& rng, int banker);
};

}  // namespace peer
