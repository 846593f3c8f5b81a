#pragma once

#include <nlohmann/json.hpp>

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
  // A stacked deck in deal order: the banker's 20, then the next seat's 19 and the one after's,
  // then the pile in the order it is turned up.
  static DealtCards stacked(const std::vector<int>& order, int banker);
  // Whether the cards are the 80 of a deck, each id four times.
  static bool isWhole(const std::vector<int>& cards);
  // Stacked decks from a --deck file: one deck (an array of 80 ids) or several (an array of such
  // arrays, used in turn, hand after hand). Throws std::invalid_argument when one is not whole.
  static std::vector<std::vector<int>> decksFromJson(const nlohmann::json& j);
};

}  // namespace peer
