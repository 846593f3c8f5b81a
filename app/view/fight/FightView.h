#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/view/ScopedView.h"

namespace platform {
class Loop;
class Tweener;
}  // namespace platform

namespace app {

class FightMovieManager;
class FightOperateBtnList;
class FightVideoControl;
class HasDataEvent;
class PlayerView;
class TableCamera;
class TuoGuanView;
class UserInfo;

// The card table's root view: three seats at their screen positions, the operation panel and the play
// controller. The message routing resets and shows it for a hand or a desk snapshot, places and removes
// players, and hides it when the player leaves the table.
//
// This is the least the routing needs; the table's art, hands, animations and windows come with the card
// table.
class FightView : public ScopedView {
 public:
  // Use create(): the play controller keeps a weak link to the view. The owner is the main view's scope; the
  // loop runs the table's countdowns, tweens and effects (none run without one).
  static std::shared_ptr<FightView> create(platform::Scope& owner, platform::Loop* loop = nullptr);
  FightView(platform::Scope& owner, platform::Loop* loop);
  ~FightView() override;

  const std::shared_ptr<FightVideoControl>& fightVideoControl() const { return _fightVideoControl; }
  // Puts another play controller in place (the card table's, or a scripted one in tests).
  void setFightVideoControl(std::shared_ptr<FightVideoControl> control);
  const std::shared_ptr<FightOperateBtnList>& operateBtnList() const { return _operateBtnList; }
  const std::array<std::shared_ptr<PlayerView>, 3>& playerContain() const { return _userPosArr; }
  const std::shared_ptr<TuoGuanView>& tuoGuanView() const { return _tuoGuanView; }
  const std::shared_ptr<FightMovieManager>& movieManager() const { return _fightMovieManager; }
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
  void updateUser(const UserInfo& userInfo);
  // A webcam frame: remain = seat × 65536 + open flag.
  void updateCamera(int remain, const std::vector<std::uint8_t>& bytes);
  void rightClick() {}

  // The seat view whose player sits in that wire seat, or none.
  std::shared_ptr<PlayerView> getPlayerView(int seat) const;
  std::shared_ptr<PlayerView> getPlayerFromId(int chrId) const;
  // The screen position of a wire seat: 0 bottom, 1 upper right, 2 upper left.
  int positionOf(int seat) const;
  void dispose() override;

 private:
  void init();
  // Automatic play on ("tuoGuan") and off ("cancelTuoGuan"); the other types are the seats'.
  void onOperateOutCard(HasDataEvent& e);
  // Two countdowns ran out with no action between: automatic play on, nothing played now.
  void onOutMaxTimer(HasDataEvent& e);
  void showTuoGuan(bool isOn);

  platform::Loop* loop_;
  std::unique_ptr<platform::Tweener> tweener_;
  std::array<std::shared_ptr<PlayerView>, 3> _userPosArr;
  std::unique_ptr<TableCamera> tableCamera_;
  std::shared_ptr<FightVideoControl> _fightVideoControl;
  std::shared_ptr<FightOperateBtnList> _operateBtnList;
  std::shared_ptr<platform::Sprite> movieLayer_;
  std::shared_ptr<FightMovieManager> _fightMovieManager;
  std::shared_ptr<TuoGuanView> _tuoGuanView;
};

}  // namespace app
