#pragma once

namespace app {

// A meld as the play controller reports it to a seat's tally and meld row: its type (btFlag), first card,
// the card taken from the table and its 胡息.
struct ClaimedMeld {
  int btFlag = 0;
  int firstCard = 0;
  int eatCard = 0;
  int huXi = 0;
};

}  // namespace app
