#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/control/fight/OutCardAnalyze.h"
#include "app/event/Events.h"
#include "app/view/ScopedView.h"
#include "app/view/fight/HandColumns.h"
#include "platform/core/Clock.h"
#include "platform/core/ListenerKey.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class Event;
class Loop;
class Timer;
}  // namespace platform

namespace app {

class CardView;
class HasDataEvent;
class GetCardView;
class JinPaiView;
class PlayerHeadView;
class QiPaiView;
class UserInfo;
class UserTalkView;
class UserTimeView;
class UserTxtView;

// A seat of the table at one screen position (0 bottom, 1 upper right, 2 upper left): its player, the hand,
// the melds, the ready mark, the banker badge, the seat countdown and the call bubbles. The bottom seat shows
// the own player (a watcher's: the watched one); its hand stands in columns of equal cards, which the own
// player arranges by dragging and plays from.
//
// Raises, all bubbling: GET_CARD_COMPLETE {false} per dealt card and {true} per sort, OUT_MAX_TIMER,
// SEND_DATA_TO_SERVER (play, 吃 answer, stand-up), SHOW_WINDOW "eat", EAT_SELECT, SHOW_TIP, DEBUG_SEND_BUG.
class PlayerView : public ScopedView, public SeatHand {
 public:
  static constexpr const char* GET_CARD_COMPLETE = Events::GET_CARD_COMPLETE;
  static constexpr const char* OUT_MAX_TIMER = Events::OUT_MAX_TIMER;
  static constexpr int DEFAULT_COUNT = 14;
  static constexpr platform::Millis DEAL_INTERVAL_MS = 30;
  static constexpr platform::Millis SORT_DELAY_MS = 200;
  // Where the call bubbles stand in the seat, by position.
  static constexpr double TALK_X[3] = {217, 223, 183};
  static constexpr double TALK_Y[3] = {186, 125, 125};

  // userpos: the seat's art (the table art's "userPos" + pos); the seat takes its place and adds it at its
  // own origin. The loop runs the deal, the sort and the countdown.
  static std::shared_ptr<PlayerView> create(platform::Scope& owner, platform::Loop* loop,
                                            std::shared_ptr<platform::DisplayObject> userpos, int pos);
  PlayerView(platform::Scope& owner, platform::Loop* loop, std::shared_ptr<platform::DisplayObject> userpos, int pos);
  ~PlayerView() override;

  int pos() const { return _pos; }
  // The seat's player record; none while the seat is empty. The name texts hold it.
  const std::shared_ptr<UserInfo>& playerData() const;
  void loadData(std::shared_ptr<UserInfo> player);
  void updateUser(const UserInfo& user);
  // The table reset: hand, melds, bubbles, badge and ready mark cleared; the player and the countdown stay.
  void continueInitialize();
  // Empties the seat and hides it.
  void userLeaveRoom();

  bool isReady() const { return _isReady; }
  // Ready stops and hides the countdown; not ready starts it with its default.
  void isReady(bool ready);
  // Starts the seat countdown (DEFAULT_COUNT when maxTime is below 0) or stops and hides it.
  void countTime(bool isRun, int maxTime = -1);
  // The seconds the running countdown started from; 0 while it is stopped.
  int countSeconds() const { return countSeconds_; }
  void playBankBt(bool isPlay);
  // "null" removes the seat's call bubbles; any other type shows one for the seat's player.
  void talk(const std::string& type);
  // Hand input on or off.
  void operate(bool isOperate = true);
  bool canOperate() const { return _canOperate; }

  // The deal: one card shown every 30 ms, sorted 200 ms after the last.
  void sendCard(const std::vector<int>& cardListArr);
  // The hand replaced by these cards at once, then sorted.
  void pushCard(const std::vector<int>& cardListArr);
  void clearHandCard();
  // Takes cards out of the hand (a played card, the cards of a meld).
  void outCard(const std::vector<int>& cardListArr);
  void outCard(int cardId) override { outCard(std::vector<int>{cardId}); }
  void maskAllSameCard(int cardId, bool isMask = true);
  void clearSelect();
  // Ends a drag in progress (a pointer release, or the play controller before it changes the hand).
  void upCardHandle(platform::Event* e = nullptr);
  // Plays the first selected unmasked card when it is this seat's turn; true only when the request went out.
  bool sendOutCard(const std::string& type);
  bool isTurn() const { return _isTurn; }
  // Setting it true under automatic play plays the last unmasked card at once.
  void isTurn(bool turn);
  // The 吃 answer from the hand: one run is sent, several open the meld-choice dialog.
  void eatCheck();
  // Reports when the hand holds fewer than two cards of the shown card's face.
  void checkCanPeng();
  // "手牌总数=" and the count, then every card's name in display order.
  std::string getHandCard() const;

  // The seat is the bottom one: it shows the player the bottom user is.
  bool isBottom() const;
  // The seat shows the own player.
  bool isOwn() const;
  // The hand's cards in display order.
  std::vector<std::shared_ptr<CardView>> handCards() const;
  const std::vector<int>& sendCardListArr() const { return _sendCardListArr; }
  const CardColumns& duiDieHandCardArr() const { return _duiDieHandCardArr; }
  bool isDragging() const { return dragged_ != nullptr; }
  bool isDealing() const;

  const std::shared_ptr<PlayerHeadView>& headView() const { return _headView; }
  JinPaiView& jinPaiView() { return *_jinPaiView; }
  const JinPaiView& jinPaiView() const { return *_jinPaiView; }
  QiPaiView& qiPaiView() { return *_qiPaiView; }
  const QiPaiView& qiPaiView() const { return *_qiPaiView; }
  GetCardView& getCardView() { return *_getCardView; }
  OutCardAnalyze& outCardAnalyze() { return _outCardAnalyze; }
  const std::shared_ptr<platform::DisplayObjectContainer>& handCardContain() const { return _handCardContain; }
  const std::shared_ptr<UserTimeView>& userTimeView() const { return _userTimeView; }
  UserTxtView& userTxtView() { return *_userTxtView; }
  const std::shared_ptr<UserTalkView>& userTalk() const { return _userTalk; }
  const std::shared_ptr<platform::DisplayObject>& readyMc() const { return _readyMc; }
  const std::shared_ptr<platform::DisplayObject>& bankerBt() const { return _bankerBt; }
  const std::shared_ptr<platform::DisplayObject>& netStatusMc() const { return netStatusMc_; }
  // The shown-card spot's art, and its place on the screen (where a card turned from the pile flies to).
  const std::shared_ptr<platform::DisplayObject>& getCardSpot() const { return getCardSpot_; }
  platform::Point getCardPoint() const;
  void showNetCut(bool isCut);
  bool netCutShown() const { return netCut_; }
  void dispose() override;

 private:
  void build();
  std::shared_ptr<CardView> addCard(int id, bool visible);
  void onDealTick();
  void sortCard(const std::string& type);
  void rowLayout();
  void centreHand();
  // Places the cards by the columns; false (and the hand left where it was) when not every card found its
  // place. placed: how many did.
  bool columnLayout(std::size_t& placed);
  void maskTriples();
  std::string mismatchText(std::size_t placed) const;
  // Columns at the bottom seat, unless its hand holds backs (a watcher's): backs stand in a row.
  bool usesColumns() const;

  void onHandDown(platform::Event& e);
  void onStageMove(platform::Event& e);
  void onStageUp(platform::Event& e);
  void stopStageListening();
  // Ends a drag without moving anything (the table reset, the hand emptied).
  void cancelDrag();
  int cardsInColumnAt(double x) const;
  void onTimeComplete(platform::Event& e);
  void onHeadOver(platform::Event& e);
  void onHeadOut(platform::Event& e);
  void showTip(const std::string& text);
  // The turn test, then the play request; false (and a report) out of turn.
  bool sendPlay(const CardView& card, const std::string& type);
  void report(const std::string& text);

  int _pos;
  platform::Loop* loop_;
  std::shared_ptr<platform::DisplayObject> _userPos;
  std::unique_ptr<UserTxtView> _userTxtView;
  std::shared_ptr<platform::DisplayObjectContainer> _handCardContain;
  std::shared_ptr<platform::DisplayObject> _readyMc;
  std::shared_ptr<platform::DisplayObject> _bankerBt;
  std::shared_ptr<platform::DisplayObject> headArt_;
  std::shared_ptr<platform::DisplayObject> netStatusMc_;
  std::shared_ptr<platform::DisplayObject> getCardSpot_;
  std::shared_ptr<PlayerHeadView> _headView;
  std::shared_ptr<UserTimeView> _userTimeView;
  std::unique_ptr<JinPaiView> _jinPaiView;
  std::unique_ptr<QiPaiView> _qiPaiView;
  std::unique_ptr<GetCardView> _getCardView;
  OutCardAnalyze _outCardAnalyze;
  std::shared_ptr<UserTalkView> _userTalk;

  std::vector<int> _sendCardListArr;
  CardColumns _duiDieHandCardArr;
  std::shared_ptr<platform::Timer> _sendCardTimer;
  platform::TimerId _timeT = 0;
  bool _canOperate = false;
  bool _isTurn = false;
  bool _isReady = false;
  bool netCut_ = false;
  int countSeconds_ = 0;
  int _curSelectId = -1;
  int _selectCardViewOldIndex = -1;
  std::shared_ptr<CardView> dragged_;
  std::weak_ptr<platform::DisplayObject> stage_;
  platform::ListenerId moveId_ = 0;
  platform::ListenerId upId_ = 0;
};

}  // namespace app
