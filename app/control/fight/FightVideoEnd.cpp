// The play controller's end of a hand: the 胡 display, the reveal of the pile's rest and the hands, the
// hand-size check, and the result window.
#include <algorithm>
#include <cstdint>

#include "app/control/DebugLog.h"
#include "app/control/fight/FightReports.h"
#include "app/control/fight/FightVideoControl.h"
#include "app/event/FightRequests.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/GameEndUserData.h"
#include "app/model/UserInfo.h"
#include "app/model/game/CardCode.h"
#include "app/model/single/FightData.h"
#include "app/view/fight/FightMovieManager.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/FightView.h"
#include "app/view/fight/JinPaiView.h"
#include "app/view/fight/McMovieManager.h"
#include "app/view/fight/PlayerView.h"
#include "platform/core/Loop.h"

namespace app {
namespace {

// Seats run from 0 to 2. In the end record -1 stands for a drawn hand, and shGameEnd treats any
// other value as an end without a reveal.
bool isWinnerSeat(int huBtSeat) { return huBtSeat >= 0 && huBtSeat <= 2; }

}  // namespace

void FightVideoControl::shGameEnd(const GameEndRecord& record) {
  const auto view = fightView();
  // A copy is kept because the delayed steps run after this message is gone and read the result
  // from here.
  _fightData->_gameEndOb = std::make_shared<GameEndRecord>(record);
  _fightData->_gameStatus = FightStaticData::GAME_STATUS_6;
  // Stays on through the whole chain of delays until showGameEnd calls handleSaveAct.
  _isBusying = true;
  const int winnerId = isWinnerSeat(record.huBtSeat) ? view->getUserChrId(record.huBtSeat) : -1;
  view->resetLiuZi(record.leftLiuZi, true);
  // Before anything is turned up: the record shows the hands as the hand was played.
  view->sendEveryFight();
  const auto winner = winnerId > 0 ? view->getPlayerFromId(winnerId) : nullptr;
  // Three ways on: a winner at the table gets the display and the reveal after 1000 ms; a drawn
  // hand or a winner without a seat view gets the reveal after 500 ms; any other value skips the
  // reveal and goes to closing after 1000 ms.
  if (winner) {
    sCallHu(*winner, record);
    delay(HU_DELAY_MS, [this] { nextGameEnd(); });
  } else if (isWinnerSeat(record.huBtSeat) || record.huBtSeat == -1) {
    // A drawn hand, or a winner the table does not show: the reveal without the 胡 display.
    delay(DRAWN_DELAY_MS, [this] { nextGameEnd(); });
  } else {
    delay(HU_DELAY_MS, [this] { showEndWindow(); });
  }
}

void FightVideoControl::sCallHu(PlayerView& winner, const GameEndRecord& record) {
  const auto view = fightView();
  stopCurActor();
  view->clearAllGetCard();
  winner.talk(FightStaticData::TALK_HU);
  std::vector<int> cards;
  // Only ids with a face are passed on to be made visible.
  std::copy_if(record.huCpgData._cardArr.begin(), record.huCpgData._cardArr.end(), std::back_inserter(cards),
               [](int id) { return CardCode::isFace(id); });
  view->visibleCard(cards);
  view->operateBtnList()->moveVulOperate(false);
  speak(winner, "call/hu");
  view->movieManager()->mcMovieManger()->showHuMovie();
}

void FightVideoControl::nextGameEnd() {
  const auto view = fightView();
  // A shared_ptr of its own keeps the record alive through this method, even if a listener called
  // from here replaces _gameEndOb.
  const auto record = _fightData->_gameEndOb;
  clearOutCardTime();
  if (!view || !record) {
    return;
  }
  if (auto ended = std::move(haiDiTimes_)) {
    ended->dispose();
  }
  // Kept apart from _outCardTimeId: the delay() call below replaces what is pending there and
  // would cut off the row of cards after the first one.
  haiDiTimes_ = std::make_unique<platform::Scope>(scope());
  showHaiDi(record->diPai, 0);
  const auto& down = _fightData->_downUserInfo;
  bool failed = false;
  for (int seat = 0; seat < 3; ++seat) {
    const int chrId = view->getUserChrId(seat);
    // Empty seats have nothing to reveal, and the bottom seat keeps the hand it already shows.
    // Neither takes part in the hand-size check.
    if (chrId == -1 || (down && chrId == down->_chrId)) {
      continue;
    }
    const auto seatView = view->getPlayerFromId(chrId);
    if (!seatView) {
      report(FightReports::revealWithoutSeat(chrId));
      continue;
    }
    const auto& hand = record->userCardArr[static_cast<std::size_t>(seat)];
    seatView->pushCard(hand);
    seatView->jinPaiView().showAllWei();
    // A hand one short of whole melds: anything else was played out of turn (相公).
    if (seat != record->huBtSeat && hand.size() % 3 != 1) {
      // 19 or 16 cards leave 1 and pass; 18 leave 0 and 20 leave 2, so both end up here. The
      // winner's hand is exempt.
      failed = true;
    }
  }
  DebugLog::debug("3秒后显示结算框");
  delay(SHOW_END_DELAY_MS, [this] { showEndWindow(); });
  // One report goes out however many hands failed, and the closing delay is already running by
  // then.
  if (failed) {
    view->debugErrorFight("相公战局");
    raise(*view, Events::SEND_DATA_TO_SERVER, reFightInfoRequest());
  }
}

void FightVideoControl::showHaiDi(std::vector<int> cards, std::size_t next) {
  const auto view = fightView();
  // Also covers an empty rest of the pile, where the first call has nothing to show.
  if (!view || next >= cards.size()) {
    return;
  }
  const auto& movie = view->movieManager()->mcMovieManger();
  movie->showHaiDiCard(movie->delCardBox(), cards[next]);
  play("bgCard");
  // The first card shows at once and the others follow 300 ms apart, so three cards appear at 0,
  // 300 and 600 ms. The last one schedules nothing, and a table reset ends the chain by disposing
  // haiDiTimes_.
  if (next + 1 < cards.size() && haiDiTimes_ && view->loop()) {
    haiDiTimes_->callLater(*view->loop(), HAI_DI_INTERVAL_MS,
                           [this, cards = std::move(cards), next]() mutable { showHaiDi(std::move(cards), next + 1); });
  }
}

void FightVideoControl::showEndWindow() {
  const auto view = fightView();
  clearOutCardTime();
  if (!view) {
    return;
  }
  if (!view->visible()) {
    // The player has left the table; a phase still running ends all the same.
    if (_isBusying) {
      handleSaveAct();
    }
    return;
  }
  stopCurActor();
  view->clearAllGetCard();
  // Filled before the window is raised a second later, so the result rows are ready by then.
  saveGameOverData();
  view->operateBtnList()->moveVulOperate(false);
  _isBusying = true;
  delay(HU_DELAY_MS, [this] { showGameEnd(); });
  if (const auto& down = _fightData->_downUserInfo) {
    if (const auto bottom = view->getPlayerFromId(down->_chrId)) {
      // Takes back the operate(true) that turn() may have given this seat.
      bottom->operate(false);
    }
  }
}

void FightVideoControl::saveGameOverData() {
  const auto view = fightView();
  const auto& record = _fightData->_gameEndOb;
  auto& rows = _fightData->_balanceList;
  // One result per hand: a repeated end message does not add rows.
  rows.clear();
  for (int seat = 0; seat < 3; ++seat) {
    // Every seat gives a row, so there are three even when a seat is empty; such a row has no user
    // info.
    GameEndUserData row;
    if (const auto seatView = view->getPlayerView(seat); seatView && seatView->playerData()) {
      row._userInfo = seatView->playerData();
    }
    row._addGold = record ? record->pointArr[static_cast<std::size_t>(seat)] : 0;
    // Gains go to the front and the rest to the back: points -10, 30, -20 give 30, -10, -20. This
    // is no full sort: 5, -12, 7 give 7, 5, -12 because the later gain is put in front, whatever
    // its size.
    if (row._addGold > 0) {
      rows.insert(rows.begin(), row);
    } else {
      rows.push_back(row);
    }
  }
}

void FightVideoControl::showGameEnd() {
  const auto view = fightView();
  clearOutCardTime();
  if (!view) {
    return;
  }
  DebugLog::debug("开始弹出结算框");
  ShowWindowData window;
  window.type = "gameEnd";
  raise(*view, Events::SHOW_WINDOW, window);
  // A listener of SHOW_WINDOW may dispose the controller, so this is checked before going on.
  if (isDisposed()) {
    return;
  }
  const auto& record = _fightData->_gameEndOb;
  // A drawn hand, or a missing record, gets the other sound.
  play(record && isWinnerSeat(record->huBtSeat) ? "gameEnd" : "huanzuan");
  for (const auto& seat : view->playerContain()) {
    if (seat->playerData()) {
      seat->countTime(true, RESULT_SECONDS);
    }
  }
  // Ends the busy phase only once the window is up and the countdowns run, as held messages may
  // play at once.
  handleSaveAct();
}

}  // namespace app
