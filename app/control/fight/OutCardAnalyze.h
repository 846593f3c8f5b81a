#pragma once

#include <cstdint>
#include <vector>

#include "app/model/CpgData.h"
#include "app/model/game/ClaimedMeld.h"

namespace app {

// What a seat's tally needs of its seat: taking one card of that id out of the seat's hand.
class SeatHand {
 public:
  virtual ~SeatHand() = default;
  virtual void outCard(int cardId) = 0;
};

// A seat's tally of its open melds: the melds in the order made and the running 胡息 total that the seat's
// meld row shows (the melds' 胡息 plus a 团圆 bonus for each 碰 or 偎 whose card stands in one of the seat's
// 吃 runs). The total is held in 64 bits: it sums server values.
class OutCardAnalyze {
 public:
  // The seat owns the tally and outlives it.
  explicit OutCardAnalyze(SeatHand* playerView);

  // Appends the meld and recomputes the total from the whole list, bonuses included.
  void sEat(const ClaimedMeld& ob);
  // Takes the meld's cards out of the seat's hand: those that did not come from the table, or all of them
  // for a run laid down wholly from the hand (isBiPai).
  void sEatCard(const ClaimedMeld& ob, bool isBiPai = false);
  // The total from the whole list, bonuses included.
  void recount();
  // Adds every meld's 胡息 to the total, without bonuses.
  void countHuXi();
  void intialize();
  void dispose();

  std::vector<CpgData> _eatCardsArr;
  std::int64_t _eatHuXi = 0;

 private:
  std::int64_t tuanYuanBonus() const;

  SeatHand* _playerView;
};

}  // namespace app
