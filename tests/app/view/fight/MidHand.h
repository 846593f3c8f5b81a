#pragma once

#include <vector>

#include "app/model/game/ClaimedMeld.h"
#include "app/model/game/FightStaticData.h"
#include "app/model/single/FightData.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/FightView.h"
#include "app/view/fight/GetCardView.h"
#include "app/view/fight/JinPaiView.h"
#include "app/view/fight/PlayerView.h"
#include "app/view/fight/QiPaiView.h"
#include "app/view/fight/UserTimeView.h"

namespace testsupport {

// A table with its three players in the middle of a hand of a 镏子 room: the bottom hand in its columns, the
// others' hands of backs, melds at every seat, the banker's badge, the turn's countdown, the common one and
// the panel of the own turn.
inline void midHand(app::FightView& table) {
  using app::FightStaticData;
  auto& fight = *app::FightData::instance();
  fight._gameStatus = 5;
  fight._roomMode = 1;
  fight._turnOutCardUserSeat = 0;
  table.resetLiuZi(12, false);
  const auto& seats = table.playerContain();
  seats[0]->pushCard({0, 0, 0, 1, 2, 3, 4, 4, 6, 7, 9, 10, 11, 13, 15, 15, 19});
  seats[1]->pushCard(std::vector<int>(14, -1));
  seats[2]->pushCard(std::vector<int>(11, -1));
  const app::ClaimedMeld melds[3][3] = {
      {{FightStaticData::TYPE_SHUN_CHI, 11, 12, 3}, {}, {}},
      {{FightStaticData::TYPE_KE_PENG, 16, 16, 6}, {FightStaticData::TYPE_SHUN_CHI, 4, 5, 0}, {}},
      {{FightStaticData::TYPE_SHUN_CHI, 0, 1, 0},
       {FightStaticData::TYPE_KE_PENG, 8, 8, 1},
       {FightStaticData::TYPE_SHUN_CHI, 14, 14, 0}},
  };
  for (int s = 0; s < 3; ++s) {
    std::int64_t huXi = 0;
    for (const auto& meld : melds[s]) {
      if (meld.btFlag != 0) {
        huXi += meld.huXi;
        seats[static_cast<std::size_t>(s)]->jinPaiView().sEatCard(meld, huXi);
      }
    }
  }
  const std::vector<int> discards[3] = {{3, 17, 8}, {1, 12, 5, 18, 9, 14, 2}, {7, 16}};
  for (int s = 0; s < 3; ++s) {
    seats[static_cast<std::size_t>(s)]->qiPaiView().addList(discards[s]);
  }
  seats[2]->getCardView().updateCard(18, true);
  seats[1]->playBankBt(true);
  seats[0]->countTime(true);
  seats[0]->isTurn(true);
  table.userTimeView()->startCount(app::FightView::COMMON_COUNT);
  auto& panel = *table.operateBtnList();
  panel.startGame();
  panel.showBaseOperation();
  panel.showOutBtn(true);
}

}  // namespace testsupport
