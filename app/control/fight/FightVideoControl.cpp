/*
 * Plays the messages of a running hand on the table view. readServerData parses a payload into a
 * typed record, and playServerData logs it and picks the method that shows it. The start of a hand
 * is driven by events: beginGame waits for the "start" movie, sDeal hands out the cards, and the
 * finished hands are counted until endDeal ends the busy phase with BUSYING_OVER. Flags record
 * which step is awaited, so events that arrive outside it are ignored. Facts about the hand live
 * in _fightData, which the methods share, and the view is reached through a weak pointer that can
 * come back null.
 */
#include "app/control/fight/FightVideoControl.h"

#include <type_traits>
#include <utility>

#include "app/control/DebugLog.h"
#include "app/control/fight/AnalyzeFight.h"
#include "app/control/fight/FightReports.h"
#include "app/event/EventData.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/model/UserInfo.h"
#include "app/model/game/CardCode.h"
#include "app/model/game/FightProtocol.h"
#include "app/model/single/FightData.h"
#include "app/model/single/MineData.h"
#include "app/model/wire/SocketData.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/fight/FightMovieManager.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/FightView.h"
#include "app/view/fight/McMovieManager.h"
#include "app/view/fight/PlayerView.h"
#include "app/view/fight/UserTimeView.h"
#include "platform/core/Loop.h"

namespace app {

// The view is stored only as a weak_ptr member, so this member does not keep the table alive.
FightVideoControl::FightVideoControl(const std::shared_ptr<FightView>& fightView)
    : ScopedView(fightView->scope()), fightView_(fightView) {
  listenTo(fightView, Events::GET_CARD_COMPLETE, this, &FightVideoControl::onGetCardComplete);
  listenTo(fightView, Events::MOVIE_COMPLETE, this, &FightVideoControl::onMovieComplete);
}

FightVideoControl::~FightVideoControl() = default;

void FightVideoControl::handleServerData(const SocketData& data) { playServerData(data, readServerData(data)); }

// The sub command alone decides which parser runs. OUT_TURN and ACTION share one layout and both
// give a TurnRecord, so the record cannot tell a turn from a prompt; playServerData needs the sub
// command again for that. Any other command gives the empty alternative, which is dropped before
// it reaches the log.
GameMessage FightVideoControl::readServerData(const SocketData& data) const {
  ByteBuffer bytes(data.ByteArr.bytes());
  switch (data.subCommand) {
    case FightProtocol::ASS_SH_GAME_BEGIN:
      return AnalyzeFight::gameBegin(bytes);
    case FightProtocol::ASS_SH_OUT_TURN:
    case FightProtocol::ASS_SH_ACTION:
      return AnalyzeFight::outTurn(bytes);
    case FightProtocol::ASS_SH_ANIMATION:
      return AnalyzeFight::animation(bytes);
    case FightProtocol::ASS_SH_GAME_END:
      return AnalyzeFight::shGameEnd(bytes);
    default:
      return {};
  }
}

void FightVideoControl::playServerData(const SocketData& data, const GameMessage& message) {
  if (isDisposed() || !fightView() || std::holds_alternative<std::monostate>(message)) {
    return;
  }
  log(data.subCommand, message);
  // std::get throws if the record is not the one its sub command expects, so data and message must
  // belong to the same readServerData call.
  switch (data.subCommand) {
    case FightProtocol::ASS_SH_GAME_BEGIN:
      return beginGame(std::get<GameBeginRecord>(message));
    case FightProtocol::ASS_SH_OUT_TURN:
      return turn(std::get<TurnRecord>(message));
    case FightProtocol::ASS_SH_ACTION:
      // A turned-up card still waiting in _getCardOb is dealt with before the prompt opens.
      if (_getCardOb) {
        reallyGetCard(true);
      }
      return action(std::get<TurnRecord>(message));
    case FightProtocol::ASS_SH_ANIMATION:
      return animation(std::get<AnimationRecord>(message));
    case FightProtocol::ASS_SH_GAME_END:
      return shGameEnd(std::get<GameEndRecord>(message));
    default:
      return;
  }
}

void FightVideoControl::log(int command, const GameMessage& message) {
  auto& list = _fightData->_fightListArr;
  // The oldest entry goes before the new one is added, so a log of 1000 entries stays at 1000.
  if (list.size() >= MAX_LOGGED_MESSAGES) {
    list.erase(list.begin());
  }
  std::visit(
      [&](const auto& record) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(record)>, std::monostate>) {
          list.push_back(FightLogEntry{command, record});
        }
      },
      message);
}

// --- busy phases and delays ---

void FightVideoControl::handleSaveAct() {
  clearOutCardTime();
  // Cleared before the event is raised: a listener may play the next message at once, and that
  // message may set busy again. Clearing it afterwards would undo that.
  _isBusying = false;
  if (const auto view = fightView(); view && !isDisposed()) {
    raise(*view, Events::BUSYING_OVER);
  }
}

// Whatever was pending is cancelled even when the new call cannot be scheduled. Without a view or
// loop, or after dispose, fn is dropped and not run.
void FightVideoControl::delay(platform::Millis ms, std::function<void()> fn) {
  clearOutCardTime();
  const auto view = fightView();
  if (isDisposed() || !view || view->loop() == nullptr) {
    return;
  }
  // Each delay gets a scope of its own, so disposing it cancels this one call and leaves the
  // controller's listeners alone.
  _outCardTimeId = std::make_unique<platform::Scope>(scope());
  _outCardTimeId->callLater(*view->loop(), ms, std::move(fn));
}

void FightVideoControl::clearOutCardTime() {
  // Moved out first: the cancelled call may be the one running now.
  if (auto ended = std::move(_outCardTimeId)) {
    ended->dispose();
  }
}

// Nothing here resets the pointer when the call fires, so a scope being present does not prove
// that a call is still due.
bool FightVideoControl::hasPendingDelay() const { return _outCardTimeId && _outCardTimeId->liveCount() > 0; }

void FightVideoControl::initialize() {
  clearOutCardTime();
  if (auto ended = std::move(haiDiTimes_)) {
    ended->dispose();
  }
  // With the counters and flags reset, a late "start" movie or sorted hand from the abandoned deal
  // fails the checks in its handler.
  _sendCardNum = 0;
  dealtHands_ = 0;
  dealing_ = false;
  awaitingDeal_ = false;
  awaitingFlight_ = false;
  _curActPlayer.reset();
  _isBusying = false;
  _getCardOb.reset();
}

void FightVideoControl::dispose() {
  if (!beginDispose()) {
    return;
  }
  // Timers and the current seat are let go first, while the controller's scope still stands; the
  // base class is disposed last.
  initialize();
  fightView_.reset();
  ScopedView::dispose();
}

// --- small helpers ---

void FightVideoControl::report(const std::string& text) {
  DebugLog::debug(text);
  if (const auto view = fightView()) {
    raise(*view, Events::DEBUG_SEND_BUG, DebugBugData{text});
  }
}

// The seat stays in _curActPlayer; only its countdown and card selection end. Calling this twice,
// or with no current seat, is fine.
void FightVideoControl::stopCurActor() {
  if (_curActPlayer) {
    _curActPlayer->countTime(false);
    _curActPlayer->clearSelect();
  }
}

// Tells whether the player shown at the bottom is the own user. False while either is unknown,
// which keeps the play controls closed.
bool FightVideoControl::ownIsBottom() const {
  const auto& own = _mineData->_userInfo;
  const auto& down = _fightData->_downUserInfo;
  return own && down && own->_chrId == down->_chrId;
}

bool FightVideoControl::isBottomSeat(const PlayerView& seat) const {
  const auto& down = _fightData->_downUserInfo;
  return seat.playerData() && down && seat.playerData()->_chrId == down->_chrId;
}

bool FightVideoControl::isOwnSeat(const PlayerView& seat) const {
  const auto& own = _mineData->_userInfo;
  return seat.playerData() && own && seat.playerData()->_chrId == own->_chrId;
}

void FightVideoControl::speak(const PlayerView& seat, const std::string& sound) {
  const auto view = fightView();
  const auto& player = seat.playerData();
  if (view && player) {
    PublicFunction::commonPlaySound(*view, sound, std::nullopt, true, player->_isFamale, true, player->_soundRanIndex);
  }
}

void FightVideoControl::play(const std::string& sound, int stopType) {
  if (const auto view = fightView()) {
    SoundInfo request;
    request._needStopType = stopType;
    PublicFunction::commonPlaySound(*view, sound, request);
  }
}

// The id is ignored: the count restarts from 14 whichever seat is meant.
void FightVideoControl::showCommanTime(int) {
  if (const auto view = fightView(); view && view->userTimeView()) {
    view->userTimeView()->startCount(TURN_SECONDS);
  }
}

void FightVideoControl::handleNetStatus(int userId, bool isCut) {
  if (const auto view = fightView()) {
    if (const auto seat = view->getPlayerFromId(userId)) {
      seat->showNetCut(isCut);
    }
  }
}

// --- the start of a hand and the deal ---

void FightVideoControl::beginGame(const GameBeginRecord& record) {
  const auto view = fightView();
  _fightData->_sendCardList = record.cardArr;
  const int bankerId = view->getUserChrId(record.bankBtSeat);
  DebugLog::debug("bankerChrId=" + std::to_string(bankerId));
  view->allReady(false);
  // Stays on until endDeal calls handleSaveAct, across both the start movie and the deal.
  _isBusying = true;
  _fightData->_gameStatus = FightStaticData::GAME_STATUS_5;
  view->stopAllCountTime();
  if (const auto banker = view->getPlayerView(record.bankBtSeat)) {
    banker->playBankBt(true);
  }
  _fightData->_bankChrId = bankerId;
  _fightData->_bankBtSeat = record.bankBtSeat;
  // Set before startGame(), so a movie that completes at once still finds the flag and starts the
  // deal.
  awaitingDeal_ = true;
  view->movieManager()->mcMovieManger()->startGame();
  view->operateBtnList()->startGame();
  play("Start", 2);
  _fightData->_roomMode = record.roomMode;
  view->resetLiuZi(record.leftLiuZi, false);
}

void FightVideoControl::onMovieComplete(HasDataEvent& e) {
  const auto* data = e.dataAs<MovieCompleteData>();
  if (isDisposed() || data == nullptr) {
    return;
  }
  // Type and flag must both match, and the flag is cleared before the step runs, so a repeated
  // completion cannot deal twice or end a busy phase twice.
  if (data->type == "start" && awaitingDeal_) {
    awaitingDeal_ = false;
    sDeal();
  } else if (data->type == "getCard" && awaitingFlight_) {
    awaitingFlight_ = false;
    handleSaveAct();
  }
}

void FightVideoControl::sDeal() {
  const auto view = fightView();
  if (!view) {
    return;
  }
  const auto& movie = view->movieManager()->mcMovieManger();
  movie->showSendCardBox();
  _isBusying = true;
  _sendCardNum = 0;
  dealtHands_ = 0;
  dealing_ = true;
  const auto& down = _fightData->_downUserInfo;
  const int bottomSeat = down ? down->_btPlayOrd : 0;
  const int bankSeat = _fightData->_bankBtSeat;
  const auto& bottomCards = _fightData->_sendCardList;
  std::vector<std::pair<std::shared_ptr<PlayerView>, std::vector<int>>> hands;
  for (int i = 0; i < 3; ++i) {
    // Starts at the bottom seat and wraps round: with bottom seat 2 the order is 2, 0, 1. If seat
    // 0 is the banker, seat 2 gets the cards the server sent, seat 0 twenty backs and seat 1
    // nineteen. An empty server list gives the bottom seat backs as well.
    const int seat = (bottomSeat + i) % 3;
    const std::size_t backs = seat == bankSeat ? 20 : 19;
    std::vector<int> cards = i == 0 && !bottomCards.empty() ? bottomCards : std::vector<int>(backs, CardCode::BACK);
    const auto seatView = view->getPlayerView(seat);
    // A missing seat is left out of the count, since it would never report a finished hand and the
    // deal would never end.
    if (!seatView) {
      report(FightReports::dealWithoutSeat(seat, cards));
      continue;
    }
    hands.emplace_back(seatView, std::move(cards));
  }
  // Counted before any seat starts: a hand that sorts at once must find the deal's count set.
  dealtHands_ = static_cast<int>(hands.size());
  DebugLog::debug("cardListArr=" + FightReports::cardList(bottomCards));
  for (const auto& [seatView, cards] : hands) {
    seatView->sendCard(cards);
  }
  play("flushCard");
  // With no hand started no completion event will come, so the busy phase has to be ended here.
  if (dealtHands_ == 0) {
    endDeal();
  }
}

void FightVideoControl::onGetCardComplete(HasDataEvent& e) {
  const auto* data = e.dataAs<GetCardCompleteData>();
  if (isDisposed() || data == nullptr || !dealing_) {
    return;
  }
  const auto view = fightView();
  // A false value only takes from the pile box; a true one means that a whole hand is done and
  // counts towards the end of the deal.
  if (!data->value) {
    if (view) {
      view->movieManager()->mcMovieManger()->delCardBox();
    }
    return;
  }
  ++_sendCardNum;
  DebugLog::debug("_sendCardNum=" + std::to_string(_sendCardNum));
  // With three hands started, the third completion ends the deal; with one seat missing, the
  // second does.
  if (_sendCardNum >= dealtHands_) {
    endDeal();
  }
}

void FightVideoControl::endDeal() {
  dealing_ = false;
  if (const auto view = fightView()) {
    view->operateBtnList()->showBaseOperation();
  }
  _fightData->_gameStatus = FightStaticData::GAME_STATUS_5;
  // Comes last because BUSYING_OVER can let the next message play at once, and that message must
  // find the buttons and the game status in place.
  handleSaveAct();
}

// --- turns and prompts ---

void FightVideoControl::turn(const TurnRecord& record) {
  const auto view = fightView();
  _fightData->_turnOutCardUserSeat = record.btSeat;
  const int chrId = view->getUserChrId(record.btSeat);
  // Must run before _curActPlayer is replaced, or the previous seat's countdown would go on
  // running.
  stopCurActor();
  _curActPlayer = view->getPlayerFromId(chrId);
  // The current seat is now null, so later calls of stopCurActor do nothing until a turn finds its
  // seat.
  if (!_curActPlayer) {
    report(FightReports::turnWithoutSeat(chrId));
    return;
  }
  _curActPlayer->countTime(true, TURN_SECONDS);
  DebugLog::debug("轮到[" + _curActPlayer->playerData()->_nikeName + "]出牌了");
  // Both checks are needed: the turn must be at the bottom seat, and that seat must be the own
  // user's. For other turns only the seat's countdown runs.
  if (isBottomSeat(*_curActPlayer) && ownIsBottom()) {
    view->operateBtnList()->showOutBtn(true);
    _curActPlayer->operate(true);
    _curActPlayer->isTurn(true);
    if (view->userTimeView()) {
      view->userTimeView()->initialize();
    }
  }
}

namespace {

FightOperateBtnList::Options promptOptions(const TurnRecord& record) {
  // The actions are independent bits, so one prompt can offer several. The values fill Options by
  // position: chi, peng, fu.
  return {(record.iAction & FightStaticData::ACTION_CHI) != 0, (record.iAction & FightStaticData::ACTION_PENG) != 0,
          (record.iAction & FightStaticData::ACTION_FU) != 0};
}

}  // namespace

void FightVideoControl::action(const TurnRecord& record) {
  const auto view = fightView();
  stopCurActor();
  const auto& down = _fightData->_downUserInfo;
  // Prompts for other seats stop the current countdown and end here, so _operateOb only ever holds
  // a prompt of the bottom seat.
  if (!down || record.btSeat != down->_btPlayOrd) {
    return;
  }
  _operateOb = record;
  const auto options = promptOptions(record);
  const auto& panel = view->operateBtnList();
  panel->showVulOperate(true, options);
  // Automatic play answers only for the own user, and only after the panel has been given the
  // options.
  if (ownIsBottom() && _fightData->_isTuoGuan) {
    panel->autoOperate(options);
  }
  if (view->userTimeView()) {
    view->userTimeView()->initialize();
  }
}

void FightVideoControl::immediateAutoEats() {
  const auto view = fightView();
  if (isDisposed() || !view || !_operateOb) {
    return;
  }
  // Rebuilt from the stored record, so the repeated prompt offers the same choices as the first
  // one.
  const auto options = promptOptions(*_operateOb);
  const auto& panel = view->operateBtnList();
  panel->showVulOperate(true, options);
  if (ownIsBottom() && _fightData->_isTuoGuan) {
    panel->autoOperate(options);
  }
}

}  // namespace app
