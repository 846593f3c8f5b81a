/*
 * Derives a meld's cards from its type and first card, so meld and the claim requests agree on
 * them; from card 5, a run is 5, 6, 7 and a triple 5, 5, 5.
 */
#include "app/model/CpgData.h"

#include "app/model/game/FightStaticData.h"

namespace app {

std::vector<int> CpgData::meldCards(int type, int firstCard) {
  switch (type) {
    case FightStaticData::TYPE_SHUN_CHI:
      return {firstCard, firstCard + 1, firstCard + 2};
    case FightStaticData::TYPE_KE:
    case FightStaticData::TYPE_KE_PENG:
      return {firstCard, firstCard, firstCard};
    default:
      return {};
  }
}

CpgData CpgData::meld(int type, int firstCard, int eatCard, int huXi) {
  return CpgData{type, eatCard, firstCard, huXi, meldCards(type, firstCard)};
}

}  // namespace app
