/*
 * Makes, deals and checks decks of 80 cards, ids 0 to 19 four times each. Shuffled and prepared
 * decks share stacked(), so both are dealt by the same rule.
 */
#include "tools/peer/dealer/Deck.h"

#include <algorithm>
#include <stdexcept>
#include <string>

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
  return stacked(cards, banker);
}

// The banker gets the first 20 cards and the next two seats 19 each, in seat order: banker 2 deals
// to 2, 0, 1. From 80 cards that leaves 22 for the pile.
DealtCards Deck::stacked(const std::vector<int>& order, int banker) {
  DealtCards d;
  d.banker = banker;
  std::size_t next = 0;
  for (int i = 0; i < 3; ++i) {
    int seat = (banker + i) % 3;
    std::size_t n = i == 0 ? 20 : 19;
    auto& hand = d.hands[static_cast<std::size_t>(seat)];
    for (std::size_t k = 0; k < n && next < order.size(); ++k) hand.push_back(order[next++]);
    std::sort(hand.begin(), hand.end());
  }
  // The pile's top is its last element: the first card to turn up goes last.
  d.pile.assign(order.rbegin(), order.rend() - static_cast<std::ptrdiff_t>(std::min(next, order.size())));
  return d;
}

bool Deck::isWhole(const std::vector<int>& cards) {
  if (cards.size() != static_cast<std::size_t>(kCards)) return false;
  std::vector<int> sorted = cards;
  std::sort(sorted.begin(), sorted.end());
  // Works because full() lists the ids in ascending order.
  return sorted == full();
}

std::vector<std::vector<int>> Deck::decksFromJson(const nlohmann::json& j) {
  std::vector<std::vector<int>> decks;
  auto one = [&](const nlohmann::json& d) {
    std::vector<int> cards;
    // Anything but an array leaves cards empty and fails the check below.
    if (d.is_array()) {
      for (const auto& c : d) {
        if (!c.is_number_integer()) throw std::invalid_argument("a deck holds card ids, found " + c.dump());
        cards.push_back(c.get<int>());
      }
    }
    if (!isWhole(cards)) {
      throw std::invalid_argument("deck " + std::to_string(decks.size() + 1) +
                                  " must hold 80 cards, each id 0 to 19 four times");
    }
    decks.push_back(std::move(cards));
  };
  // Accepts a list of decks or one bare deck, told apart by whether the first element is an array.
  if (j.is_array() && !j.empty() && j[0].is_array()) {
    for (const auto& d : j) one(d);
  } else {
    one(j);
  }
  return decks;
}

}  // namespace peer
