#include "app/view/fight/FightView.h"

#include "app/control/DebugLog.h"
#include "app/control/fight/FightVideoControl.h"
#include "app/model/UserInfo.h"
#include "app/model/single/FightData.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/model/single/LibData.h"
#include "app/view/fight/FightMovieManager.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/TuoGuanView.h"
#include "app/view/fight/PlayerHeadView.h"
#include "app/view/fight/PlayerView.h"
#include "app/view/fight/TableCamera.h"
#include "platform/core/Tweener.h"
#include "platform/display/Bitmap.h"

namespace app {

std::shared_ptr<FightView> FightView::create(platform::Scope& owner, platform::Loop* loop) {
  auto view = std::make_shared<FightView>(owner, loop);
  view->init();
  return view;
}

FightView::FightView(platform::Scope& owner, platform::Loop* loop)
    : ScopedView(owner),
      loop_(loop),
      tweener_(loop ? std::make_unique<platform::Tweener>(*loop) : nullptr),
      tableCamera_(std::make_unique<TableCamera>(loop)) {
  setName("fightView");
}

FightView::~FightView() = default;

void FightView::init() {
  for (int pos = 0; pos < 3; ++pos) {
    _userPosArr[static_cast<std::size_t>(pos)] = PlayerView::create(scope(), loop_, pos);
    addChild(_userPosArr[static_cast<std::size_t>(pos)]);
  }
  // The panel's art is the symbol of the table art's child "fightOperateBtnList", which stands at the
  // origin; the rest of the table art comes with the seats.
  _operateBtnList =
      std::make_shared<FightOperateBtnList>(scope(), _lib->getClass("fight.operate"), loop_, tweener_.get());
  addChild(_operateBtnList);
  _operateBtnList->showList();
  movieLayer_ = std::make_shared<platform::Sprite>();
  movieLayer_->setName("movieLayer");
  addChild(movieLayer_);
  _fightMovieManager = std::make_shared<FightMovieManager>(scope(), movieLayer_, loop_, tweener_.get());
  _tuoGuanView = TuoGuanView::create(scope());
  _tuoGuanView->setVisible(false);
  addChild(_tuoGuanView);
  listenTo(self(), Events::OPERTE_OUT_CARD, this, &FightView::onOperateOutCard);
  listenTo(self(), Events::OUT_MAX_TIMER, this, &FightView::onOutMaxTimer);
  _fightVideoControl = std::make_shared<FightVideoControl>(std::static_pointer_cast<FightView>(self()));
}

void FightView::setFightVideoControl(std::shared_ptr<FightVideoControl> control) {
  if (control) {
    _fightVideoControl = std::move(control);
  }
}

void FightView::continueInitialize() {
  setMouseChildren(true);
  setVisible(true);
  _fightData->init();
  for (const auto& seat : _userPosArr) {
    seat->continueInitialize();
  }
  _operateBtnList->initialize();
  _fightMovieManager->stopAllMovie();
  _tuoGuanView->setVisible(false);
  _fightVideoControl->initialize();
}

void FightView::showTuoGuan(bool isOn) {
  _fightData->_isTuoGuan = isOn;
  _tuoGuanView->setVisible(isOn);
}

void FightView::onOperateOutCard(HasDataEvent& e) {
  const auto* data = e.dataAs<OperateOutCardData>();
  if (isDisposed() || data == nullptr) {
    return;
  }
  if (data->type == "cancelTuoGuan") {
    showTuoGuan(false);
  } else if (data->type == "tuoGuan") {
    showTuoGuan(true);
    // The own turn's automatic play is the bottom seat's; an open prompt is run again and answered.
    if (_operateBtnList->_isShowOut) {
      const auto options = _operateBtnList->lastOptions();
      _operateBtnList->showVulOperate(true, options);
      _operateBtnList->autoOperate(options);
    }
  }
}

void FightView::onOutMaxTimer(HasDataEvent&) {
  if (!isDisposed()) {
    showTuoGuan(true);
  }
}

void FightView::quitGame() {
  continueInitialize();
  _fightData->_isUserOpenCamera = true;
  for (const auto& seat : _userPosArr) {
    seat->userLeaveRoom();
  }
  setVisible(false);
}

int FightView::positionOf(int seat) const {
  const auto& down = _fightData->_downUserInfo;
  // Seats come from the server: the difference is taken in 64 bits.
  const std::int64_t bottom = down ? down->_btPlayOrd : 0;
  return static_cast<int>(((seat - bottom) % 3 + 3) % 3);
}

void FightView::userJoinRoom(const std::shared_ptr<UserInfo>& userInfo) {
  if (!userInfo) {
    return;
  }
  if (userInfo->_btPlayOrd < 0 || userInfo->_btPlayOrd >= static_cast<int>(_userPosArr.size())) {
    DebugLog::debug("用户[" + userInfo->_nikeName +
                    "]不在座位上,未显示:btSeat=" + std::to_string(userInfo->_btPlayOrd));
    return;
  }
  const auto& seat = _userPosArr[static_cast<std::size_t>(positionOf(userInfo->_btPlayOrd))];
  seat->loadData(userInfo);
  seat->headView()->holdCamera(tableCamera_->forPlayer(*userInfo));
  seat->setVisible(true);
  DebugLog::debug("用户[" + userInfo->_nikeName + "]加入了房间,btSeat=" + std::to_string(userInfo->_btPlayOrd) +
                  ",chrId=" + std::to_string(userInfo->_chrId));
}

void FightView::userLeaveRoom(int chrId) {
  if (const auto seat = getPlayerFromId(chrId)) {
    DebugLog::debug("用户[" + seat->playerData()->_nikeName + "]离开了房间");
    seat->userLeaveRoom();
  }
}

void FightView::userReady(int seat) {
  const auto view = getPlayerView(seat);
  if (!view) {
    DebugLog::debug("收到服务器消息：有玩家已准备。但在客户端找不到该用户.btSeat=" + std::to_string(seat));
    return;
  }
  view->isReady(true);
  const auto& down = _fightData->_downUserInfo;
  if (down && view->playerData()->_chrId == down->_chrId) {
    _operateBtnList->showStartBtn(false);
  }
}

void FightView::updateUser(const UserInfo& userInfo) {
  if (const auto seat = getPlayerFromId(userInfo._chrId)) {
    seat->updateUser(userInfo);
  }
}

void FightView::updateCamera(int remain, const std::vector<std::uint8_t>& bytes) {
  const int seat = static_cast<int>(static_cast<std::uint32_t>(remain) >> 16);
  const bool open = (static_cast<std::uint32_t>(remain) & 0xFFFF) != 0;
  const auto view = getPlayerView(seat);
  if (!view) {
    return;
  }
  view->headView()->camerBt()->setVisible(open);
  if (open) {
    view->headView()->updateCamera(bytes);
  }
}

std::shared_ptr<PlayerView> FightView::getPlayerView(int seat) const {
  for (const auto& view : _userPosArr) {
    if (view->playerData() && view->playerData()->_btPlayOrd == seat) {
      return view;
    }
  }
  return nullptr;
}

std::shared_ptr<PlayerView> FightView::getPlayerFromId(int chrId) const {
  for (const auto& view : _userPosArr) {
    if (view->playerData() && view->playerData()->_chrId == chrId) {
      return view;
    }
  }
  return nullptr;
}

void FightView::dispose() {
  if (!beginDispose()) {
    return;
  }
  _fightVideoControl->dispose();
  for (const auto& seat : _userPosArr) {
    seat->dispose();
  }
  tableCamera_->release();
  _operateBtnList->dispose();
  _fightMovieManager->dispose();
  _tuoGuanView->dispose();
  tweener_.reset();
  ScopedView::dispose();
}

}  // namespace app
