#pragma once

#include <vector>

namespace app {

// One meld: its type, the card taken from the table, its first card, its points and its cards.
struct CpgData {
  int _cardType = 0;
  int _eatCard = 0;
  int _firstCard = 0;
  int _huXi = 0;
  std::vector<int> _cardArr;
};

}  // namespace app
