#pragma once

#include <memory>

#include "app/view/GetSingleClassSprite.h"

namespace platform {
class Loop;
class Scope;
}  // namespace platform

namespace app {

class PlayerHeadView;
class UserInfo;

// A seat of the table at one screen position (0 bottom, 1 upper right, 2 upper left). Here the least the
// message routing needs: the seat's player, its ready state, its countdown and its net-cut mark; the hand,
// the melds and the art come with the card table.
class PlayerView : public GetSingleClassSprite {
 public:
  static constexpr int DEFAULT_COUNT = 14;

  // The seat's head belongs to owner's scope; the loop runs its picture loads and camera frames.
  static std::shared_ptr<PlayerView> create(platform::Scope& owner, platform::Loop* loop, int pos);
  PlayerView(platform::Scope& owner, platform::Loop* loop, int pos);
  ~PlayerView() override;

  int pos() const { return _pos; }
  const std::shared_ptr<UserInfo>& playerData() const { return playerData_; }
  void loadData(std::shared_ptr<UserInfo> player);
  void updateUser(const UserInfo& user);
  // The table reset: the player stays placed, the ready mark goes.
  void continueInitialize();
  // Empties the seat and hides it.
  void userLeaveRoom();

  bool isReady() const { return _isReady; }
  // Ready stops the countdown; not ready starts it with its default.
  void isReady(bool ready);
  // Starts the seat countdown (DEFAULT_COUNT when maxTime is below 0) or stops it.
  void countTime(bool isRun, int maxTime = -1);
  // The seconds the running countdown started from; 0 while it is stopped.
  int countSeconds() const { return countSeconds_; }
  void showNetCut(bool isCut) { netCut_ = isCut; }
  bool netCutShown() const { return netCut_; }
  const std::shared_ptr<PlayerHeadView>& headView() const { return _headView; }
  void dispose() override;

 private:
  int _pos;
  std::shared_ptr<UserInfo> playerData_;
  std::shared_ptr<PlayerHeadView> _headView;
  bool _isReady = false;
  bool netCut_ = false;
  int countSeconds_ = 0;
};

}  // namespace app
