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

  // The cards of a meld the table makes itself: the run f, f + 1, f + 2 of a 吃, three f of a 偎 or 碰,
  // none for any other type.
  static std::vector<int> meldCards(int type, int firstCard);
  // A meld of that type with those cards.
  static CpgData meld(int type, int firstCard, int eatCard, int huXi);

  bool operator==(const CpgData&) const = default;
};

}  // namespace app
