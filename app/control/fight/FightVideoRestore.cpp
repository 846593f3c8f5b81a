// The play controller's restore of a running hand from a desk snapshot (entering a table where a hand runs,
// or coming back after a lost connection). It starts no busy phase: the queue goes on right after it.
#include <algorithm>

#include "app/control/fight/FightVideoControl.h"
#include "app/control/fight/OutCardAnalyze.h"
#include "app/model/UserInfo.h"
#include "app/model/game/CardCode.h"
#include "app/model/single/FightData.h"
#include "app/view/fight/FightMovieManager.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/FightView.h"
#include "app/view/fight/GetCardView.h"
#include "app/view/fight/JinPaiView.h"
#include "app/view/fight/McMovieManager.h"
#include "app/view/fight/PlayerView.h"
#include "app/view/fight/QiPaiView.h"

namespace app {

void FightVideoControl::reconnect(const TableSnapshot& snapshot) {
  const auto view = fightView();
  if (isDisposed() || !view) {
    return;
  }
  _isHasReconnect = true;
  _fightData->_roomMode = snapshot.roomMode;
  view->resetLiuZi(snapshot.allLiuZi, false);
  switch (snapshot.gameState) {
    case FightStaticData::KOV_OUT_CARD:
      turn(snapshot.outTurn);
      break;
    case FightStaticData::KOV_WAIT_ACTION:
      restoreShownCard(snapshot);
      action(snapshot.outTurn);
      break;
    case FightStaticData::KOV_WAIT_ANIMATION:
      restoreShownCard(snapshot);
      break;
    default:
      // Waiting for the hand to begin (or a state this table does not know): the players only.
      return;
  }
  restoreSeats(snapshot);
  const int bankSeat = snapshot.startInfo.bankBtSeat;
  if (const auto banker = view->getPlayerView(bankSeat)) {
    banker->playBankBt(true);
  }
  _fightData->_bankChrId = view->getUserChrId(bankSeat);
  _fightData->_bankBtSeat = bankSeat;
  const auto& panel = view->operateBtnList();
  panel->startGame();
  _fightData->_gameStatus = FightStaticData::GAME_STATUS_5;
  if (ownIsBottom()) {
    panel->showBaseOperation();
  }
  const auto& movie = view->movieManager()->mcMovieManger();
  movie->showSendCardBox();
  movie->delCardBox(FULL_PILE - std::clamp(snapshot.leftNum, 0, FULL_PILE));
}

void FightVideoControl::restoreShownCard(const TableSnapshot& snapshot) {
  if (snapshot.getCardId < 0) {
    return;
  }
  _fightData->_prevOutCard = snapshot.getCardId;
  if (const auto seat = fightView()->getPlayerView(snapshot.getCardBtSeat)) {
    seat->getCardView().updateCard(snapshot.getCardId, _isDiPai);
    // As whenever a card is shown at a seat: the prompt that follows stops it again.
    showCommanTime(snapshot.getCardBtSeat);
  }
}

void FightVideoControl::restoreSeats(const TableSnapshot& snapshot) {
  const auto view = fightView();
  for (int seat = 0; seat < 3; ++seat) {
    const auto seatView = view->getPlayerView(seat);
    if (!seatView) {
      continue;
    }
    const auto s = static_cast<std::size_t>(seat);
    const bool isBottom = isBottomSeat(*seatView);
    // The melds as a client that saw them made would count them: another player's 偎 counts nothing, and a
    // 碰 or 偎 whose card stands in a run of the seat earns its 团圆 bonus. The taken card is not known.
    auto& tally = seatView->outCardAnalyze();
    tally.intialize();
    for (CpgData meld : snapshot.jinCardArr[s].cpgDataListArr) {
      if (!isBottom && meld._cardType == FightStaticData::TYPE_KE) {
        meld._huXi = 0;
      }
      meld._eatCard = CardCode::BACK;
      tally._eatCardsArr.push_back(std::move(meld));
    }
    tally.recount();
    seatView->jinPaiView().showAllEat(tally._eatCardsArr, tally._eatHuXi, isBottom);
    const auto& hand = snapshot.userHandCardArr[s];
    seatView->pushCard(seatView->pos() == 0 ? hand : std::vector<int>(hand.size(), CardCode::BACK));
    seatView->qiPaiView().addList(snapshot.userOutCardArr[s]);
  }
}

}  // namespace app
