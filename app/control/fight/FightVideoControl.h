#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/event/Events.h"
#include "app/model/game/FightRecords.h"
#include "app/view/ScopedView.h"
#include "platform/core/Clock.h"

namespace app {

class FightView;
class HasDataEvent;
class PlayerView;
struct SocketData;

// A game message as read: the record of its sub command, none for the sub commands the table does not play.
using GameMessage = std::variant<std::monostate, GameBeginRecord, TurnRecord, AnimationRecord, GameEndRecord>;

// The card turned up from the pile that has flown to its seat face down; its face shows at the next prompt or
// discard, and a 偎 drops it unshown.
struct GetCardOb {
  int chrId = 0;
  int cardId = 0;
  bool isFromDiPai = true;
};

// The table's play controller: replays the game messages on the table view. The server decides every rule;
// the controller shows what it sends: the start of a hand and the deal, turns, cards turned up, played and
// discarded, claim prompts and claims, the end of a hand with its result, and the restore of a running hand
// from a desk snapshot.
//
// While it plays what later messages must not overtake (the deal, a turn-up's flight, a turned card's way to
// the discards, the end of a hand) it is busy: the message queue holds every message until BUSYING_OVER,
// which it raises on the table view from a timer or the end of an animation, never while a message is being
// handled. Every delay belongs to the controller's scope; a table reset and dispose cancel them all.
class FightVideoControl : public ScopedView {
 public:
  static constexpr const char* BUSYING_OVER = Events::BUSYING_OVER;
  // A turned card's reveal before it goes to the discards, and the hold after.
  static constexpr platform::Millis OUT_CARD_DELAY_MS = 500;
  // From turning up the hands to closing the hand.
  static constexpr platform::Millis SHOW_END_DELAY_MS = 3000;
  // From the 胡 display, or from closing, to the next step.
  static constexpr platform::Millis HU_DELAY_MS = 1000;
  static constexpr platform::Millis DRAWN_DELAY_MS = 500;
  static constexpr platform::Millis HAI_DI_INTERVAL_MS = 300;
  static constexpr int TURN_SECONDS = 14;
  static constexpr int RESULT_SECONDS = 15;
  static constexpr int FULL_PILE = 80;
  // Received game messages kept for the reports; a server that never ends a hand cannot grow the log past it.
  static constexpr std::size_t MAX_LOGGED_MESSAGES = 1000;

  // The table view makes it with itself; the controller lives in the table's scope.
  explicit FightVideoControl(const std::shared_ptr<FightView>& fightView);
  ~FightVideoControl() override;

  // The table was rebuilt from a desk snapshot (told in problem reports); never cleared.
  bool _isHasReconnect = false;

  // Reads, logs and plays a game message (main command 4) for the shown table.
  void handleServerData(const SocketData& data);
  // The reading alone, before anything changes: refuses a bad payload with PacketParseError.
  virtual GameMessage readServerData(const SocketData& data) const;
  // Logs and plays a message read by readServerData.
  virtual void playServerData(const SocketData& data, const GameMessage& message);
  // Restores a running hand from a desk snapshot, once the table is reset and the desk's players placed.
  // Starts no busy phase.
  virtual void reconnect(const TableSnapshot& snapshot);
  // The net-cut mark of the seat of that player.
  void handleNetStatus(int userId, bool isCut);
  bool isBusying() const { return _isBusying; }
  void isBusying(bool busy) { _isBusying = busy; }
  // Ends a busy phase: the pending delay cleared, busy off, then BUSYING_OVER.
  void handleSaveAct();
  // The table reset: busy off without BUSYING_OVER, every delay cancelled, nothing pending.
  virtual void initialize();
  // Automatic play was switched on while a prompt is open: the last prompt again, answered at once.
  void immediateAutoEats();
  // The common countdown from 14.
  void showCommanTime(int chrId = 0);
  const std::shared_ptr<PlayerView>& curActPlayer() const { return _curActPlayer; }
  // The table view clears it when the player leaves the table.
  void clearOutCardTime();
  bool hasPendingDelay() const;
  const std::optional<GetCardOb>& getCardOb() const { return _getCardOb; }
  bool isDiPai() const { return _isDiPai; }
  const std::optional<TurnRecord>& operateOb() const { return _operateOb; }
  void dispose() override;

 protected:
  std::shared_ptr<FightView> fightView() const { return fightView_.lock(); }

 private:
  void log(int command, const GameMessage& message);
  void onGetCardComplete(HasDataEvent& e);
  void onMovieComplete(HasDataEvent& e);
  // One delay at a time: a new one replaces the pending one.
  void delay(platform::Millis ms, std::function<void()> fn);
  void report(const std::string& text);
  void stopCurActor();
  bool ownIsBottom() const;
  bool isBottomSeat(const PlayerView& seat) const;
  bool isOwnSeat(const PlayerView& seat) const;
  void speak(const PlayerView& seat, const std::string& sound);
  void play(const std::string& sound, int stopType = 0);

  // The start of a hand and the deal.
  void beginGame(const GameBeginRecord& record);
  void sDeal();
  void endDeal();
  // Turns and prompts.
  void turn(const TurnRecord& record);
  void action(const TurnRecord& record);
  // Card events.
  void animation(const AnimationRecord& record);
  bool userOutCard(int chrId, int cardId, bool isTurnUp);
  void reallyGetCard(bool isShow);
  void reallyOutCard(int btSeat);
  // Claims.
  void sSelectCard(int chrId, const std::vector<CpgData>& groups, int eatCard);
  void sEat(int chrId, int type, int firstCard, int eatCard, int huXi);
  void sEatSub(PlayerView& actor, int type, int firstCard, int eatCard, int huXi, bool isExtra);

  // The end of a hand.
  void shGameEnd(const GameEndRecord& record);
  void sCallHu(PlayerView& winner, const GameEndRecord& record);
  void nextGameEnd();
  void showHaiDi(std::vector<int> cards, std::size_t next);
  void showEndWindow();
  void saveGameOverData();
  void showGameEnd();

  // The restore's parts.
  void restoreShownCard(const TableSnapshot& snapshot);
  void restoreSeats(const TableSnapshot& snapshot);

  std::weak_ptr<FightView> fightView_;
  bool _isBusying = false;
  int _sendCardNum = 0;
  // Hands the running deal started; sorted hands count only while a deal runs.
  int dealtHands_ = 0;
  bool dealing_ = false;
  bool awaitingDeal_ = false;
  bool awaitingFlight_ = false;
  std::shared_ptr<PlayerView> _curActPlayer;
  std::optional<GetCardOb> _getCardOb;
  bool _isDiPai = false;
  std::optional<TurnRecord> _operateOb;
  // The pending delay, and the pile's rest laid out at the end of a hand.
  std::unique_ptr<platform::Scope> _outCardTimeId;
  std::unique_ptr<platform::Scope> haiDiTimes_;
};

}  // namespace app
