#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/view/ScopedView.h"
#include "app/view/fight/AutoReport.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class Loop;
class TextField;
class Tweener;
}  // namespace platform

namespace app {

class FightChatView;
class FightMovieManager;
class FightOperateBtnList;
class FightVideoControl;
class HasDataEvent;
class PlayerView;
class TableCamera;
class TuoGuanView;
class UserInfo;
class UserTimeView;

// The card table's root view, on the art "fightView_link": the three seats at their screen positions, the
// operation panel, the table animations, the automatic-play overlay, the grey common countdown, the 镏子
// counter and the centre row of winning cards; it owns the play controller. The message routing resets and
// shows it for a hand or a desk snapshot, places and removes players, and hides it when the player leaves
// the table. Every failed consistency check of the table (DEBUG_SEND_BUG) becomes an automatic problem report
// holding a dump of the table.
class FightView : public ScopedView {
 public:
  static constexpr double SCREEN_WIDTH = 1920;
  static constexpr double VISIBLE_CARD_Y = 120;
  static constexpr double VISIBLE_CARD_GAP = 5;
  static constexpr int COMMON_COUNT = 14;

  // Use create(): the play controller keeps a weak link to the view. The owner is the main view's scope; the
  // loop runs the table's countdowns, tweens and effects (none run without one).
  static std::shared_ptr<FightView> create(platform::Scope& owner, platform::Loop* loop = nullptr);
  FightView(platform::Scope& owner, platform::Loop* loop);
  ~FightView() override;
  // Decodes every picture the table shows (its art, the cards, melds, discards, effects, heads and digits) from
  // the loaded packages, which keep them. The view does it when made; the main view does it as soon as the
  // packages are in, while the loading view is still what the screen shows.
  static void decodeArt();

  const std::shared_ptr<FightVideoControl>& fightVideoControl() const { return _fightVideoControl; }
  // Puts another play controller in place (the card table's, or a scripted one in tests).
  void setFightVideoControl(std::shared_ptr<FightVideoControl> control);
  const std::shared_ptr<FightOperateBtnList>& operateBtnList() const { return _operateBtnList; }
  const std::array<std::shared_ptr<PlayerView>, 3>& playerContain() const { return _userPosArr; }
  const std::shared_ptr<TuoGuanView>& tuoGuanView() const { return _tuoGuanView; }
  const std::shared_ptr<FightMovieManager>& movieManager() const { return _fightMovieManager; }
  const std::shared_ptr<UserTimeView>& userTimeView() const { return _userTimeView; }
  const std::shared_ptr<platform::DisplayObject>& mainFightView() const { return mainFightView_; }
  const std::shared_ptr<platform::DisplayObjectContainer>& visibleCardContain() const { return _visibleCardContain; }
  const std::shared_ptr<platform::DisplayObject>& liuZiMc() const { return _liuZiMc; }
  // The table has no chat panel: talk and news are dropped.
  std::shared_ptr<FightChatView> chat() const { return nullptr; }
  platform::Loop* loop() const { return loop_; }
  platform::Tweener* tweener() const { return tweener_.get(); }

  // Reset for a new hand; the table is shown and takes input again.
  void continueInitialize();
  // Empties the table and hides it.
  void quitGame();
  // Places the player at the seat's screen position.
  void userJoinRoom(const std::shared_ptr<UserInfo>& userInfo);
  void userLeaveRoom(int chrId);
  void userReady(int seat);
  // Every occupied seat's ready mark on or off.
  void allReady(bool isReady);
  void updateUser(const UserInfo& userInfo);
  // A webcam frame: remain = seat × 65536 + open flag.
  void updateCamera(int remain, const std::vector<std::uint8_t>& bytes);
  // Plays the selected card when it is the player's turn and the out button shows.
  void rightClick();

  // The 镏子 counter by room mode: shown in modes 1 and 3, hidden in the others.
  void resetLiuZi(std::int64_t value, bool animate);
  void changeLiuZi(std::int64_t value, bool animate);
  std::int64_t curLiuZi() const;
  // The centre row of winning cards.
  void visibleCard(const std::vector<int>& ids);
  // Every seat's shown card cleared and the common countdown stopped.
  void clearAllGetCard();
  void stopAllCountTime();
  void clearAllTalk();

  // The seat view whose player sits in that wire seat, or none.
  std::shared_ptr<PlayerView> getPlayerView(int seat) const;
  std::shared_ptr<PlayerView> getPlayerFromId(int chrId) const;
  std::shared_ptr<PlayerView> getPlayerFromName(const std::string& nickname) const;
  std::shared_ptr<PlayerView> getPlayerFromPos(int pos) const;
  // The id of the player in that wire seat, or -1.
  int getUserChrId(int seat) const;
  // The wire seat of that player, or -1.
  int getUserBtSeat(int chrId) const;
  // The screen position of a wire seat: 0 bottom, 1 upper right, 2 upper left.
  int positionOf(int seat) const;

  // The banker's end-of-hand record (at every hand end, on the banker's own client only).
  void sendEveryFight();
  // A full dump of the table with the hand's messages.
  void debugErrorFight(const std::string& title);
  // A failed consistency check: the table-state report.
  void debugSendBug(const std::string& value);
  // The table text of the reports: each seated player with hand, melds and discards.
  std::string getFightInfoStr() const;
  // Each placed player's nickname followed by ",".
  std::string getFightUserStr() const;
  // Where the automatic reports go (sendAutoReport unless a test listens).
  using ReportSender = std::function<void(const AutoReport&)>;
  void setReportSender(ReportSender sender) { reportSender_ = std::move(sender); }
  const AutoReportLimit& reportLimit() const { return reportLimit_; }

  void dispose() override;

 private:
  void init();
  void buildArt();
  void onOperateOutCard(HasDataEvent& e);
  // Two countdowns ran out with no action between: automatic play on, nothing played now.
  void onOutMaxTimer(HasDataEvent& e);
  void onDebugSendBug(HasDataEvent& e);
  void onShowBtn(HasDataEvent& e);
  void showTuoGuan(bool isOn);
  void outCardRequest(const std::string& source);
  void immediateAuto();
  void centreLiuZi();
  // The seat views' players, for a lookup that found none.
  void logSeats() const;
  std::string seatText(const PlayerView& seat) const;
  void post(const std::string& key, AutoReport report);

  platform::Loop* loop_;
  std::unique_ptr<platform::Tweener> tweener_;
  std::shared_ptr<platform::DisplayObject> mainFightView_;
  std::array<std::shared_ptr<PlayerView>, 3> _userPosArr;
  std::unique_ptr<TableCamera> tableCamera_;
  std::shared_ptr<FightVideoControl> _fightVideoControl;
  std::shared_ptr<platform::DisplayObjectContainer> _visibleCardContain;
  std::shared_ptr<FightOperateBtnList> _operateBtnList;
  std::shared_ptr<platform::Sprite> _movieContain;
  std::shared_ptr<FightMovieManager> _fightMovieManager;
  std::shared_ptr<TuoGuanView> _tuoGuanView;
  std::shared_ptr<platform::DisplayObject> _bg;
  std::shared_ptr<platform::DisplayObject> _liuZiMc;
  std::shared_ptr<platform::TextField> _liuZiTxt;
  std::shared_ptr<platform::TextField> liuZiMovieTxt_;
  std::shared_ptr<UserTimeView> _userTimeView;
  ReportSender reportSender_;
  AutoReportLimit reportLimit_;
};

}  // namespace app
