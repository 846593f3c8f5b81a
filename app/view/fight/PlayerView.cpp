/*
 * Runs one seat of the table: its hand of cards, the small views around it and the requests its
 * player's moves send. A hand comes through sendCard(), which reveals it card by card on a timer
 * and then sorts, or through pushCard(), which sorts at once. sortCard() builds the columns in
 * _duiDieHandCardArr, and dragging and outCard() change them. Columns are addressed by child
 * index, so the order of the cards in _handCardContain and the order in the columns must stay in
 * step. Requests and error reports leave as raised events, and the turn is read from the shared
 * _fightData.
 */
#include "app/view/fight/PlayerView.h"

#include <algorithm>

#include "app/control/DebugLog.h"
#include "app/event/EventData.h"
#include "app/event/FightRequests.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/event/SeatActionRequest.h"
#include "app/event/WindowEvents.h"
#include "app/model/PublicStaticData.h"
#include "app/model/UserInfo.h"
#include "app/model/game/CardCode.h"
#include "app/model/game/CardStyleData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/MineData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/fight/CardView.h"
#include "app/view/fight/FightStaticFunction.h"
#include "app/view/fight/GetCardView.h"
#include "app/view/fight/JinPaiView.h"
#include "app/view/fight/PlayerHeadView.h"
#include "app/view/fight/QiPaiView.h"
#include "app/view/fight/UserTalkView.h"
#include "app/view/fight/UserTimeView.h"
#include "app/view/fight/UserTxtView.h"
#include "platform/assets/Timeline.h"
#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/display/Drag.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"

namespace app {
namespace {

constexpr int SCREEN_WIDTH = 1920;
// The bottom hand stands a little right of the screen's centre.
constexpr double HAND_SHIFT = 50;
constexpr int GAME_PLAYING = 5;
constexpr int FULL_COLUMN = 4;

// A null pointer fails the cast just as another kind of event does, so both read "null".
std::string eventText(const platform::Event* e) {
  const auto* pointer = dynamic_cast<const platform::PointerEvent*>(e);
  if (pointer == nullptr) {
    return "null";
  }
  return "[PointerEvent type=" + pointer->type() + " stageX=" + std::to_string(static_cast<int>(pointer->stageX())) +
         " stageY=" + std::to_string(static_cast<int>(pointer->stageY())) + "]";
}

std::string cardText(const std::shared_ptr<CardView>& card) {
  return card ? "[CardView id=" + std::to_string(card->_id_t) + "]" : "null";
}

}  // namespace

std::shared_ptr<PlayerView> PlayerView::create(platform::Scope& owner, platform::Loop* loop,
                                               std::shared_ptr<platform::DisplayObject> userpos, int pos) {
  auto seat = std::make_shared<PlayerView>(owner, loop, std::move(userpos), pos);
  seat->build();
  return seat;
}

PlayerView::PlayerView(platform::Scope& owner, platform::Loop* loop, std::shared_ptr<platform::DisplayObject> userpos,
                       int pos)
    : ScopedView(owner), _pos(pos), loop_(loop), _userPos(std::move(userpos)), _outCardAnalyze(this) {
  setName("playerView" + std::to_string(pos));
}

PlayerView::~PlayerView() = default;

void PlayerView::build() {
  if (!_userPos) {
    _userPos = std::make_shared<platform::Sprite>();
  }
  // The seat takes over the art's position and the art moves to the seat's origin, otherwise the
  // offset would count twice: art at (300, 200) gives a seat at (300, 200) with the art at (0, 0).
  setPosition(_userPos->x(), _userPos->y());
  _userPos->setPosition(0, 0);
  addChild(_userPos);
  _handCardContain =
      std::dynamic_pointer_cast<platform::DisplayObjectContainer>(ArtParts::part(_userPos, "handCardContain"));
  // The later methods use _handCardContain without a null check, so art without a hand gets an
  // empty sprite in its place.
  if (!_handCardContain) {
    auto hand = std::make_shared<platform::Sprite>();
    hand->setName("handCardContain");
    if (auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(_userPos)) {
      holder->addChild(hand);
    }
    _handCardContain = hand;
  }
  _readyMc = ArtParts::part(_userPos, "readyMc");
  _bankerBt = ArtParts::part(_userPos, "bankerBt");
  headArt_ = ArtParts::part(_userPos, "headView");
  netStatusMc_ = ArtParts::part(headArt_, "netStatusMc");
  if (netStatusMc_) {
    netStatusMc_->setVisible(false);
  }
  getCardSpot_ = ArtParts::part(_userPos, "getCardView");
  // Both switches are needed to let the pointer pass: the first covers the spot itself, the second
  // its children.
  if (getCardSpot_) {
    getCardSpot_->setMouseEnabled(false);
    if (auto spot = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(getCardSpot_)) {
      spot->setMouseChildren(false);
    }
  }
  _headView = PlayerHeadView::create(scope(), loop_, headArt_, _pos);
  _userTxtView = std::make_unique<UserTxtView>(ArtParts::part(_userPos, "userTxtView"));
  _userTimeView = UserTimeView::create(ArtParts::part(_userPos, "userTimeView"), loop_, scope());
  _jinPaiView = std::make_unique<JinPaiView>(ArtParts::part(_userPos, "jinPaiView"), scope());
  _qiPaiView = std::make_unique<QiPaiView>(ArtParts::part(_userPos, "qiPaiView"));
  _getCardView = std::make_unique<GetCardView>(getCardSpot_);
  _userTalk = UserTalkView::create(scope(), loop_);
  // There are three talk places, picked by the remainder: position 4 would use place 1.
  _userTalk->setPosition(TALK_X[_pos % 3], TALK_Y[_pos % 3]);
  addChild(_userTalk);

  // One listener on the container serves the whole hand, so cards can come and go without their
  // own; onHandDown() finds the card from the event's target.
  listenTo(_handCardContain, platform::PointerEvent::kDown, this, &PlayerView::onHandDown);
  if (_userTimeView->UI()) {
    listenTo(_userTimeView->UI(), Events::TIME_COUNT_COMPLETE, this, &PlayerView::onTimeComplete);
  }
  if (headArt_) {
    listenTo(headArt_, platform::PointerEvent::kRollOver, this, &PlayerView::onHeadOver);
    listenTo(headArt_, platform::PointerEvent::kRollOut, this, &PlayerView::onHeadOut);
  }
  if (loop_) {
    // The repeat count of 1 is only a start value; sendCard() sets it to the size of each hand.
    // Without a loop there is no timer, and sendCard() then reveals the hand itself.
    _sendCardTimer = platform::Timer::create(*loop_, DEAL_INTERVAL_MS, 1);
    _sendCardTimer->ownBy(scope());
    listenTo(_sendCardTimer, platform::TimerEvent::TIMER, [this](platform::Event&) { onDealTick(); });
  }
  if (auto* clip = dynamic_cast<platform::Timeline*>(_bankerBt.get())) {
    clip->stop();
  }
  if (auto* ready = dynamic_cast<platform::Timeline*>(_readyMc.get())) {
    ready->gotoAndStop("notReady");
  }
  setVisible(false);
}

// Goes by the player's id and not by _pos, and is false for an empty seat. usesColumns() depends
// on it, while rowLayout() looks at _pos.
bool PlayerView::isBottom() const {
  const auto& down = _fightData->_downUserInfo;
  return playerData() && down && playerData()->_chrId == down->_chrId;
}

bool PlayerView::isOwn() const {
  const auto& own = _mineData->_userInfo;
  return playerData() && own && playerData()->_chrId == own->_chrId;
}

// The text view holds the seat's player and this class keeps no copy, so isBottom(), isOwn() and
// the checks before sending follow whatever that view holds at the moment.
const std::shared_ptr<UserInfo>& PlayerView::playerData() const { return _userTxtView->playerData(); }

void PlayerView::loadData(std::shared_ptr<UserInfo> player) {
  if (isDisposed()) {
    return;
  }
  // The picture is updated first because the pointer is moved away below. A null player leaves the
  // picture as it is.
  if (player) {
    _headView->updateUserHeadImg(*player);
  }
  _userTxtView->loadData(std::move(player));
}

void PlayerView::updateUser(const UserInfo& user) {
  if (playerData()) {
    _userTxtView->updateUser(user);
  }
}

// Readies the seat for another round and keeps its player; userLeaveRoom() builds on this and
// clears the player's text as well.
void PlayerView::continueInitialize() {
  if (isDisposed()) {
    return;
  }
  // This comes before the lists are cleared because it also stops a running deal and a pending
  // sort, which would otherwise work on the emptied seat.
  clearHandCard();
  _sendCardListArr.clear();
  _duiDieHandCardArr.clear();
  _userTalk->clearAll();
  showTip("");
  _headView->initialize();
  _outCardAnalyze.intialize();
  _jinPaiView->initialize();
  _qiPaiView->initialize();
  _getCardView->clear();
  playBankBt(false);
  _canOperate = false;
  _isTurn = false;
  _isReady = false;
  netCut_ = false;
  if (netStatusMc_) {
    netStatusMc_->setVisible(false);
  }
  if (auto* ready = dynamic_cast<platform::Timeline*>(_readyMc.get())) {
    ready->gotoAndStop("notReady");
  }
}

void PlayerView::userLeaveRoom() {
  if (isDisposed()) {
    return;
  }
  continueInitialize();
  _userTxtView->initialize();
  // The camera is turned off while the head still holds it, and taken away after that.
  _headView->open(false);
  _headView->holdCamera(nullptr);
  countTime(false);
  setVisible(false);
}

// Being ready stops the clock, and not being ready starts it anew, so a repeated isReady(false)
// restarts the count.
void PlayerView::isReady(bool ready) {
  _isReady = ready;
  if (ready) {
    countTime(false);
    if (auto* clip = dynamic_cast<platform::Timeline*>(_readyMc.get())) {
      clip->gotoAndPlay(2);
    }
  } else {
    countTime(true);
    if (auto* clip = dynamic_cast<platform::Timeline*>(_readyMc.get())) {
      clip->gotoAndStop("notReady");
    }
  }
}

void PlayerView::countTime(bool isRun, int maxTime) {
  if (isDisposed()) {
    return;
  }
  if (isRun) {
    // A negative time asks for the default, but 0 is taken as given: countTime(true, -1) counts
    // DEFAULT_COUNT, countTime(true, 0) counts 0.
    countSeconds_ = maxTime < 0 ? DEFAULT_COUNT : maxTime;
    _userTimeView->startCount(countSeconds_);
  } else {
    countSeconds_ = 0;
    _userTimeView->initialize();
  }
}

void PlayerView::playBankBt(bool isPlay) {
  if (!_bankerBt) {
    return;
  }
  _bankerBt->setVisible(isPlay);
  if (auto* clip = dynamic_cast<platform::Timeline*>(_bankerBt.get())) {
    if (isPlay) {
      clip->gotoAndPlay(1);
    } else {
      // A hidden clip would otherwise go on playing unseen.
      clip->stop();
    }
  }
}

void PlayerView::talk(const std::string& type) {
  if (isDisposed()) {
    return;
  }
  // The word "null" is itself a type here, and means clear the talk instead of playing one.
  if (type == "null") {
    _userTalk->clearAll();
  } else {
    _userTalk->playMovie(_pos, type, playerData());
  }
}

void PlayerView::operate(bool isOperate) { _canOperate = isOperate; }

void PlayerView::showNetCut(bool isCut) {
  netCut_ = isCut;
  if (netStatusMc_) {
    netStatusMc_->setVisible(isCut);
  }
}

// The spot's x and y serve as seat coordinates because build() moved the art to (0, 0). Without a
// spot the seat's own origin is the answer.
platform::Point PlayerView::getCardPoint() const {
  if (!getCardSpot_) {
    return localToGlobal({0, 0});
  }
  return localToGlobal({getCardSpot_->x(), getCardSpot_->y()});
}

// The list is a copy in child order, so callers may remove or reorder children while walking it.
// Its indexes equal child indexes as long as the container holds nothing but cards, which the
// column code relies on.
std::vector<std::shared_ptr<CardView>> PlayerView::handCards() const {
  std::vector<std::shared_ptr<CardView>> cards;
  cards.reserve(static_cast<std::size_t>(_handCardContain->numChildren()));
  for (const auto& child : _handCardContain->children()) {
    if (auto card = std::dynamic_pointer_cast<CardView>(child)) {
      cards.push_back(std::move(card));
    }
  }
  return cards;
}

// Covers the wait between the last card and the sort too: _timeT is nonzero from the last tick
// until the sort begins.
bool PlayerView::isDealing() const { return (_sendCardTimer && _sendCardTimer->running()) || _timeT != 0; }

std::shared_ptr<CardView> PlayerView::addCard(int id, bool visible) {
  auto card = CardView::create(id);
  card->setVisible(visible);
  _handCardContain->addChild(card);
  return card;
}

void PlayerView::cancelDrag() {
  stopStageListening();
  // There is one current drag for the whole program, so it is stopped only if it is this seat's
  // card. The card isn't put back in its place.
  if (dragged_ && platform::Drag::current() == dragged_) {
    platform::Drag::stop();
  }
  dragged_.reset();
  _curSelectId = -1;
  _selectCardViewOldIndex = -1;
}

void PlayerView::clearHandCard() {
  // The drag goes first because its card is disposed below. The deal timer and the pending sort
  // follow, so that neither can touch the next hand.
  cancelDrag();
  if (_sendCardTimer) {
    _sendCardTimer->reset();
  }
  if (_timeT != 0 && loop_) {
    loop_->cancel(_timeT);
  }
  _timeT = 0;
  // Taking index 0 until nothing is left avoids skipping cards as the indexes shift.
  while (_handCardContain->numChildren() > 0) {
    _handCardContain->removeChildAt(0)->dispose();
  }
}

void PlayerView::sendCard(const std::vector<int>& cardListArr) {
  if (isDisposed()) {
    return;
  }
  clearHandCard();
  _sendCardListArr = cardListArr;
  _duiDieHandCardArr.clear();
  for (const int id : cardListArr) {
    // Cards go in hidden and are laid out at their final row places, so a deal tick only has to
    // make one visible.
    addCard(id, false);
  }
  rowLayout();
  // An empty hand starts no deal and raises no GET_CARD_COMPLETE.
  if (cardListArr.empty()) {
    return;
  }
  if (!_sendCardTimer) {
    // No loop to deal on: the hand shows and sorts at once.
    for (std::size_t i = 0; i < cardListArr.size() && !isDisposed(); ++i) {
      onDealTick();
    }
    sortCard("sendCard");
    return;
  }
  _sendCardTimer->reset();
  _sendCardTimer->setRepeatCount(static_cast<int>(cardListArr.size()));
  _sendCardTimer->start();
}

void PlayerView::onDealTick() {
  if (isDisposed()) {
    return;
  }
  // The first hidden card in child order is shown, one for each tick, so the hand fills from its
  // start.
  for (const auto& card : handCards()) {
    if (!card->visible()) {
      card->setVisible(true);
      break;
    }
  }
  raise(*this, Events::GET_CARD_COMPLETE, GetCardCompleteData{false});
  // A handler of the event may have disposed the seat. While the timer runs more cards are due:
  // with 20 cards, ticks 1 to 19 stop here and the 20th schedules the sort. Without a timer
  // sendCard() sorts by itself.
  if (isDisposed() || !_sendCardTimer || _sendCardTimer->running()) {
    return;
  }
  DebugLog::debug("发牌完毕开始排序");
  _timeT = scope().callLater(*loop_, SORT_DELAY_MS, [this] {
    // Cleared before sorting, so that sortCard() doesn't cancel the call it is running in and
    // isDealing() is already false for those who hear its event.
    _timeT = 0;
    sortCard("sendCard");
  });
}

void PlayerView::pushCard(const std::vector<int>& cardListArr) {
  if (isDisposed()) {
    return;
  }
  clearHandCard();
  _sendCardListArr = cardListArr;
  for (const int id : cardListArr) {
    addCard(id, true);
  }
  // Columns of the previous hand need no clearing here, since sortCard() either rebuilds or clears
  // them.
  sortCard("pushCard");
}

// A single back among the ids is enough to fall back to a row. An empty list counts as having no
// backs, so the bottom player's empty hand still uses columns.
bool PlayerView::usesColumns() const {
  if (!isBottom()) {
    return false;
  }
  return std::none_of(_sendCardListArr.begin(), _sendCardListArr.end(), [](int id) { return !CardCode::isFace(id); });
}

void PlayerView::sortCard(const std::string& type) {
  // A sort still waiting is replaced by this one, so the hand isn't sorted and announced twice.
  if (_timeT != 0 && loop_) {
    loop_->cancel(_timeT);
  }
  _timeT = 0;
  auto cards = handCards();
  // Being stable, the sort leaves cards of equal _orgNum in the order they had.
  std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a->_orgNum < b->_orgNum; });
  for (std::size_t i = 0; i < cards.size(); ++i) {
    _handCardContain->setChildIndex(cards[i], static_cast<int>(i));
  }
  rowLayout();
  if (usesColumns()) {
    // The columns are built afresh from the ids, so an arrangement the player made by dragging
    // doesn't survive a sort.
    _duiDieHandCardArr = HandColumns::fromIds(_sendCardListArr);
    std::size_t placed = 0;
    // A mismatch is only reported. The event below still goes out, so those waiting for the end of
    // the deal get it.
    if (!columnLayout(placed)) {
      report(type + ":堆叠后牌显示有误," + mismatchText(placed));
    }
    maskTriples();
  } else {
    _duiDieHandCardArr.clear();
  }
  DebugLog::debug("发送卡片及排序完毕---------");
  // true marks the end of the sort, where onDealTick() sends false for each card.
  raise(*this, Events::GET_CARD_COMPLETE, GetCardCompleteData{true});
  // The handlers may have disposed the seat, and only the own player's hand becomes operable.
  if (!isDisposed() && isOwn()) {
    operate(true);
  }
}

void PlayerView::rowLayout() {
  const bool bottom = _pos == 0;
  int i = 0;
  for (const auto& card : handCards()) {
    // The bottom position uses one spacing for all cards; elsewhere a face and a back have their
    // own. The place is spacing times index, so the third card stands at twice the spacing.
    const int dis = bottom                          ? CardStyleData::CARD_VER_BIG_DIS
                    : CardCode::isFace(card->_id_t) ? CardStyleData::CARD_VER_SHOW_DIS
                                                    : CardStyleData::CARD_VER_DIS;
    card->setPosition(static_cast<double>(dis * i), 0);
    ++i;
  }
  if (bottom) {
    centreHand();
  }
}

// Reads the container's width, so the cards must be in place first. A hand 1000 wide gives (1920 -
// 1000) / 2 + 50 = 510.
void PlayerView::centreHand() { _handCardContain->setX((SCREEN_WIDTH - _handCardContain->width()) / 2 + HAND_SHIFT); }

bool PlayerView::columnLayout(std::size_t& placed) {
  auto cards = handCards();
  // Hiding every card lets visibility serve as the mark for placed: a card still hidden at the end
  // had no entry in the columns.
  for (const auto& card : cards) {
    card->setVisible(false);
  }
  placed = 0;
  int index = 0;
  for (std::size_t c = 0; c < _duiDieHandCardArr.size(); ++c) {
    const auto& column = _duiDieHandCardArr[c];
    const std::size_t n = column.size();
    for (std::size_t k = 0; k < n; ++k) {
      const auto it = std::find_if(cards.begin(), cards.end(), [id = column[k]](const auto& card) {
        // Skipping visible cards makes equal ids take different cards. Without it a column with
        // the same id twice would place one card two times.
        return !card->visible() && card->_id_t == id;
      });
      if (it == cards.end()) {
        continue;
      }
      (*it)->setVisible(true);
      // Child order follows the columns, left to right and from top to bottom, so lower cards are
      // drawn in front. In a column of three the cards stand at minus two distances, minus one
      // distance and 0, so all columns share one base line.
      _handCardContain->setChildIndex(*it, index++);
      (*it)->setPosition(static_cast<double>(CardStyleData::CARD_VER_BIG_DIS) * static_cast<double>(c),
                         -static_cast<double>(CardStyleData::CARD_DUIDIE_DIS) * static_cast<double>(n - 1 - k));
      ++placed;
    }
  }
  // Both tests are needed. 20 cards with 19 column entries place 19 and leave a card hidden; 19
  // cards with 20 entries place all the cards but one entry finds none. Either way the result is
  // false and the hand isn't centred.
  const bool whole = placed == cards.size() && placed == HandColumns::count(_duiDieHandCardArr);
  if (whole) {
    centreHand();
  }
  return whole;
}

std::string PlayerView::mismatchText(std::size_t placed) const {
  return "cardNum=" + std::to_string(_handCardContain->numChildren()) + ",showNum=" + std::to_string(placed) +
         ",childNum=" + std::to_string(HandColumns::count(_duiDieHandCardArr));
}

void PlayerView::maskTriples() {
  const auto cards = handCards();
  for (const auto& card : cards) {
    // The count includes the card itself. Exactly three of a code are masked; with two or four the
    // mask is taken off, and _amount keeps the number.
    const auto same = std::count_if(cards.begin(), cards.end(),
                                    [code = card->_orgNum](const auto& other) { return other->_orgNum == code; });
    card->_amount = static_cast<int>(same);
    card->enableMask(same == 3);
  }
}

void PlayerView::maskAllSameCard(int cardId, bool isMask) {
  for (const auto& card : handCards()) {
    if (card->_id_t == cardId) {
      card->enableMask(isMask);
    }
  }
}

void PlayerView::clearSelect() {
  for (const auto& card : handCards()) {
    card->isSelect(false);
  }
}

void PlayerView::outCard(const std::vector<int>& cardListArr) {
  if (isDisposed()) {
    return;
  }
  // Decided once before any card goes, so all the cards of this call are handled in the same way.
  // The text of the columns is kept now for the report further down.
  const bool columns = !_duiDieHandCardArr.empty() && usesColumns();
  const std::string before = HandColumns::text(_duiDieHandCardArr);
  std::string taken;
  for (const int id : cardListArr) {
    taken += (taken.empty() ? "" : ",") + std::to_string(id);
    // Read again for each id, since every removal shifts the indexes behind it.
    const auto cards = handCards();
    const auto it = std::find_if(cards.begin(), cards.end(), [id](const auto& card) {
      // In a face-down hand the ids are unknown, so a back stands for whichever card was played
      // and the first one found is removed.
      return !CardCode::isFace(card->_id_t) || card->_id_t == id;
    });
    if (it == cards.end()) {
      report("处理出牌时，要出的牌在手中找不到,cardId=" + std::to_string(id));
      // An id that isn't found is reported and skipped, and the others are still taken out.
      continue;
    }
    const auto index = static_cast<std::size_t>(it - cards.begin());
    if (columns && CardCode::isFace((*it)->_id_t)) {
      // The index is that of the card before its removal, and the columns lose their entry in the
      // same round, so both orders still match for the next id.
      HandColumns::take(_duiDieHandCardArr, index, id);
    }
    _handCardContain->removeChild(*it);
    (*it)->dispose();
    // Only one entry goes for each card played, so other cards with the same id stay listed.
    if (const auto listed = std::find(_sendCardListArr.begin(), _sendCardListArr.end(), id);
        listed != _sendCardListArr.end()) {
      _sendCardListArr.erase(listed);
    }
  }
  if (columns) {
    // A column's number sets its x, so dropping the emptied columns closes the gaps they would
    // leave in the hand.
    HandColumns::removeEmpty(_duiDieHandCardArr);
    std::size_t placed = 0;
    if (!columnLayout(placed)) {
      report("outCard:堆叠后牌显示有误,cardNum=" + std::to_string(_handCardContain->numChildren()) +
             ",showNum=" + std::to_string(placed) + ",cardArr=" + taken +
             ",childNum=" + std::to_string(HandColumns::count(_duiDieHandCardArr)) +
             ",处理此函数前ddChildNum=" + before + ",处理完毕后ddChildNum=" + HandColumns::text(_duiDieHandCardArr));
    }
  } else {
    rowLayout();
  }
}

void PlayerView::onHandDown(platform::Event& e) {
  if (isDisposed() || !_canOperate || isDragging()) {
    return;
  }
  auto* hit = e.targetAs<CardView>();
  // Only a card lying directly in this hand can be picked up; a press on anything else is ignored.
  if (hit == nullptr || hit->parent() != _handCardContain) {
    return;
  }
  auto card = std::static_pointer_cast<CardView>(hit->self());
  auto* stage = this->stage();
  // Checked before anything changes, so a hand that isn't on the stage keeps its order and
  // selection.
  if (stage == nullptr) {
    return;
  }
  _curSelectId = card->_id_t;
  // The index is saved before the card is raised to the top, because the columns still count by
  // the old order. upCardHandle() puts it back there.
  _selectCardViewOldIndex = _handCardContain->getChildIndex(card.get());
  _handCardContain->setChildIndex(card, _handCardContain->numChildren() - 1);
  clearSelect();
  card->isSelect(true);
  dragged_ = card;
  platform::Drag::start(card);
  // Move and release are heard on the stage, since the pointer may leave the card and the hand
  // during a drag. stage_ is kept so that both listeners can be removed from the same stage.
  auto held = stage->self();
  stage_ = held;
  moveId_ = scope().listen(held, platform::PointerEvent::kMove, [this](platform::Event& ev) { onStageMove(ev); });
  upId_ = scope().listen(held, platform::PointerEvent::kUp, [this](platform::Event& ev) { onStageUp(ev); });
}

int PlayerView::cardsInColumnAt(double x) const {
  int n = 0;
  for (const auto& card : handCards()) {
    // Comparing doubles exactly works here because cards of one column got their x from the same
    // product in columnLayout(). A dragged card that has moved off that x isn't counted.
    if (card->visible() && card->x() == x) {
      ++n;
    }
  }
  return n;
}

void PlayerView::onStageMove(platform::Event& e) {
  if (isDisposed() || !dragged_) {
    return;
  }
  const auto cards = handCards();
  if (cards.empty()) {
    report("字牌拖曳检测时，手牌一张都没了。e=" + eventText(&e));
    return;
  }
  for (const auto& card : cards) {
    if (card == dragged_) {
      continue;
    }
    card->hitMouse();
    // A column of four takes no more cards.
    if (card->isHitBg() && cardsInColumnAt(card->x()) >= FULL_COLUMN) {
      card->initialize();
    }
  }
}

void PlayerView::onStageUp(platform::Event& e) { upCardHandle(&e); }

void PlayerView::stopStageListening() {
  if (auto stage = stage_.lock()) {
    stage->removeEventListener(moveId_);
    stage->removeEventListener(upId_);
  }
  stage_.reset();
  moveId_ = 0;
  upId_ = 0;
}

void PlayerView::upCardHandle(platform::Event* e) {
  if (!dragged_) {
    return;
  }
  const std::string before = HandColumns::text(_duiDieHandCardArr);
  stopStageListening();
  // The member is emptied at the start, so the drag counts as over for whatever the rest of this
  // method triggers.
  const auto card = std::move(dragged_);
  dragged_.reset();
  if (platform::Drag::current() == card) {
    platform::Drag::stop();
  }
  auto cards = handCards();
  const int dragId = _curSelectId;
  const int oldIndex = _selectCardViewOldIndex;
  _curSelectId = -1;
  _selectCardViewOldIndex = -1;
  if (cards.empty()) {
    report("字牌拖曳完毕时，手牌一张都没了。e=" + eventText(e));
    return;
  }
  // The card returns to its old child index first. Until then it sits at the top, and the indexes
  // looked up in the columns below would point at the wrong cards.
  if (oldIndex >= 0 && oldIndex < _handCardContain->numChildren()) {
    _handCardContain->setChildIndex(card, oldIndex);
  }
  cards = handCards();
  std::shared_ptr<CardView> lineTarget;
  std::shared_ptr<CardView> bodyTarget;
  std::size_t bodyIndex = 0;
  // The first hit of each kind in child order wins. The hits must be read here, before the next
  // loop resets the cards.
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (cards[i] == card) {
      continue;
    }
    if (!lineTarget && cards[i]->isHitLine()) {
      lineTarget = cards[i];
    }
    if (!bodyTarget && cards[i]->isHitBg()) {
      bodyTarget = cards[i];
      bodyIndex = i;
    }
  }
  for (const auto& other : cards) {
    if (other != card) {
      other->initialize();
    }
  }
  const auto indexOf = [&cards](const std::shared_ptr<CardView>& target) {
    return static_cast<std::size_t>(std::find(cards.begin(), cards.end(), target) - cards.begin());
  };
  // oldIndex may be -1, which would become a huge number when made unsigned.
  const auto from = static_cast<std::size_t>(std::max(oldIndex, 0));
  if (usesColumns()) {
    // A line hit goes before a body hit: the line opens a new column at the target's column, the
    // body joins that column. With neither, the columns stay as they were and the layout below
    // snaps the card back.
    if (lineTarget) {
      if (const auto place = HandColumns::at(_duiDieHandCardArr, indexOf(lineTarget))) {
        HandColumns::moveToNewColumn(_duiDieHandCardArr, from, dragId, place->column);
      }
    } else if (bodyTarget) {
      if (const auto place = HandColumns::at(_duiDieHandCardArr, bodyIndex)) {
        HandColumns::moveIntoColumn(_duiDieHandCardArr, from, dragId, place->column);
      }
    }
    std::size_t placed = 0;
    if (!columnLayout(placed)) {
      report("upCardHandle:" + eventText(e) + ":堆叠后牌显示有误," + mismatchText(placed) +
             "_curSelectId=" + std::to_string(dragId) + "处理此函数前ddChildNum=" + before + ",处理完毕后ddChildNum=" +
             HandColumns::text(_duiDieHandCardArr) + ",hitLineCardView=" + cardText(lineTarget) +
             ",hitBgCardView=" + cardText(bodyTarget) + ",_selectCardViewOldIndex=" + std::to_string(oldIndex) +
             ",hitBgCardIndex=" + std::to_string(bodyTarget ? bodyIndex : 0) + ",dragCardId=" + std::to_string(dragId));
    }
  } else {
    // A row has no arrangement to change, so the dragged card returns to its place.
    rowLayout();
  }
  // A lit card stays selected after the release, which is what sendOutCard() looks for.
  if (!card->isLight()) {
    card->isSelect(false);
  }
  PublicFunction::commonPlaySound(*this, "card");
}

// Sends the card that is both selected and lit. False means that there was none or that sendPlay()
// refused it.
bool PlayerView::sendOutCard(const std::string& type) {
  if (isDisposed()) {
    return false;
  }
  const auto cards = handCards();
  const auto it =
      std::find_if(cards.begin(), cards.end(), [](const auto& card) { return card->isSelect() && card->isLight(); });
  if (it == cards.end()) {
    return false;
  }
  // Choosing a card shows that the player is there, so the count of run-out clocks in
  // onTimeComplete() starts again, even if the play is then refused.
  _fightData->_autoNum = 0;
  // A play out of turn sends nothing, and says so: the hand stays operable for the real turn.
  return sendPlay(**it, type);
}

bool PlayerView::sendPlay(const CardView& card, const std::string& type) {
  // The seat number must match the one in turn. An empty seat is refused as well and appears as -1
  // in the report.
  if (!playerData() || playerData()->_btPlayOrd != _fightData->_turnOutCardUserSeat) {
    report(type + ":发送出牌的用户和当前轮到的用户座位号不一致, outCardUserSeat=" +
           std::to_string(playerData() ? playerData()->_btPlayOrd : -1) +
           ",turnOutUserSeat=" + std::to_string(_fightData->_turnOutCardUserSeat));
    return false;
  }
  // Only the request goes out here. The card stays in the hand until outCard() removes it.
  raise(*this, Events::SEND_DATA_TO_SERVER, outCardRequest(playerData()->_btPlayOrd, card._id_t));
  return true;
}

void PlayerView::isTurn(bool turn) {
  _isTurn = turn;
  if (!turn || !_fightData->_isTuoGuan || isDisposed()) {
    return;
  }
  const auto cards = handCards();
  // With _isTuoGuan set the seat plays by itself, taking the last lit card in child order. If none
  // is lit, nothing is sent.
  const auto it = std::find_if(cards.rbegin(), cards.rend(), [](const auto& card) { return card->isLight(); });
  if (it != cards.rend()) {
    sendPlay(**it, "turn");
  }
}

void PlayerView::eatCheck() {
  if (isDisposed() || !playerData()) {
    return;
  }
  const auto candidates = FightStaticFunction::eatCheck(handCards());
  if (candidates.empty()) {
    report("吃牌时，没有一组可以吃的牌");
    return;
  }
  // With several groups the choice is left to the "eat" window and no request goes out here. A
  // single group is sent at once.
  if (candidates.size() > 1) {
    raise(*this, Events::SHOW_WINDOW, ShowWindowData{"eat", candidates, nullptr});
    return;
  }
  const int f = candidates.front()._firstCard;
  // The group is taken to reach up to f + 2, so that id must lie within the range too, not just
  // the first.
  if (f < 0 || f + 2 > CardCode::MAX_ID) {
    report("吃牌时，发送了小于0或者大于19的牌给服务器, cpgData._firstCard=" + std::to_string(f));
    return;
  }
  raise(*this, Events::SEND_DATA_TO_SERVER,
        eatRequest(playerData()->_btPlayOrd, _fightData->_prevOutCardUserBtSeat, f));
  raise(*this, Events::EAT_SELECT);
}

// Only reports and neither sends nor blocks anything. Cards are matched by _orgNum, so different
// ids with the same code count together, and two of them are enough.
void PlayerView::checkCanPeng() {
  const int code = CardCode::orgNum(_fightData->_prevOutCard);
  const auto cards = handCards();
  const auto existNum =
      std::count_if(cards.begin(), cards.end(), [code](const auto& card) { return card->_orgNum == code; });
  if (existNum < 2) {
    report("碰牌时，发送碰字在手中不够2个,existNum=" + std::to_string(existNum));
  }
}

std::string PlayerView::getHandCard() const {
  // An empty hand gives just the total, 0. Otherwise the names follow with commas between them and
  // a full stop after the last.
  const auto cards = handCards();
  std::string text = "手牌总数=" + std::to_string(cards.size());
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // A back has no name of its own: the table's name past its last card, "NULL".
    text += CardStyleData::cardName(CardCode::isFace(cards[i]->_id_t) ? cards[i]->_id_t
                                                                      : CardStyleData::CARD_NAME_ARRAY.size() - 1);
    text += i + 1 == cards.size() ? "。" : ",";
  }
  return text;
}

void PlayerView::onTimeComplete(platform::Event&) {
  if (isDisposed() || !isOwn()) {
    return;
  }
  countSeconds_ = 0;
  // Outside play, a clock that runs out makes the own player stand up from the desk. In play it
  // only adds to the count.
  if (_fightData->_gameStatus != GAME_PLAYING) {
    const auto& down = _fightData->_downUserInfo;
    if (!down) {
      return;
    }
    raise(*this, Events::SEND_DATA_TO_SERVER,
          seatActionRequest(playerData()->_chrId, PublicStaticData::ACTION_STAND_UP, down->_desk, down->_btPlayOrd));
    return;
  }
  ++_fightData->_autoNum;
  // The test is at least, not equal, so each further run-out raises the event again until
  // sendOutCard() sets the count back to 0.
  if (_fightData->_autoNum >= FightData::MAX_AUTO_NUM) {
    raise(*this, Events::OUT_MAX_TIMER);
  }
}

// An empty text is what onHeadOut() and continueInitialize() pass when no tip should show.
void PlayerView::showTip(const std::string& text) { raise(*this, Events::SHOW_TIP, TipData{text, 0.8, headArt_}); }

void PlayerView::onHeadOver(platform::Event&) {
  if (!isDisposed() && playerData()) {
    showTip(FightStaticFunction::switchUserPanTxt(*playerData()));
  }
}

void PlayerView::onHeadOut(platform::Event&) {
  if (!isDisposed() && playerData()) {
    showTip("");
  }
}

void PlayerView::report(const std::string& text) { raise(*this, Events::DEBUG_SEND_BUG, DebugBugData{text}); }

void PlayerView::dispose() {
  if (!beginDispose()) {
    return;
  }
  // The hand goes first, while the loop, the deal timer and the drag listeners can still be
  // reached to stop them. The parts follow, and the base class ends their shared scope last.
  clearHandCard();
  _userTxtView->dispose();
  _headView->dispose();
  _userTimeView->dispose();
  _jinPaiView->dispose();
  _qiPaiView->dispose();
  _getCardView->dispose();
  _outCardAnalyze.dispose();
  _userTalk->dispose();
  ScopedView::dispose();
}

}  // namespace app
