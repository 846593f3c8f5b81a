#include "app/view/fight/PlayerView.h"

#include "app/model/UserInfo.h"
#include "app/view/fight/PlayerHeadView.h"

namespace app {

std::shared_ptr<PlayerView> PlayerView::create(platform::Scope& owner, platform::Loop* loop, int pos) {
  auto seat = std::make_shared<PlayerView>(owner, loop, pos);
  // No seat art yet: the head's own layer stands in the seat, so its frames reach the table.
  seat->addChild(seat->_headView);
  return seat;
}

PlayerView::PlayerView(platform::Scope& owner, platform::Loop* loop, int pos)
    : _pos(pos), _headView(PlayerHeadView::create(owner, loop, nullptr, pos)) {
  setVisible(false);
}

PlayerView::~PlayerView() = default;

void PlayerView::loadData(std::shared_ptr<UserInfo> player) {
  playerData_ = std::move(player);
  if (playerData_) {
    _headView->updateUserHeadImg(*playerData_);
  }
}

void PlayerView::updateUser(const UserInfo& user) {
  if (!playerData_) {
    return;
  }
  playerData_->gold(user.curGold());
  playerData_->score(user.curScore());
  playerData_->_winCount = user._winCount;
  playerData_->_lostCount = user._lostCount;
  playerData_->_dogFall = user._dogFall;
  playerData_->_escCount = user._escCount;
}

void PlayerView::continueInitialize() {
  _headView->initialize();
  _isReady = false;
  netCut_ = false;
}

void PlayerView::userLeaveRoom() {
  continueInitialize();
  playerData_.reset();
  _headView->open(false);
  _headView->holdCamera(nullptr);
  countTime(false);
  setVisible(false);
}

void PlayerView::isReady(bool ready) {
  _isReady = ready;
  if (ready) {
    countTime(false);
  } else {
    countTime(true);
  }
}

void PlayerView::countTime(bool isRun, int maxTime) {
  countSeconds_ = isRun ? (maxTime < 0 ? DEFAULT_COUNT : maxTime) : 0;
}

void PlayerView::dispose() {
  playerData_.reset();
  _headView->dispose();
  GetSingleClassSprite::dispose();
}

}  // namespace app
