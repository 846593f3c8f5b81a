/*
 * Turns clicks and timeouts on the player's panel into bubbling events and server requests. The
 * constructor only stores the art; showList must run before a button reacts, since it finds the
 * parts, attaches the listeners and then resets them. A claim prompt enters through
 * showVulOperate, moveVulOperate slides the panel and runs its countdown, and sendAnswer builds
 * the reply from the seats and card in the shared FightData. Raised events can lead to this view
 * being disposed, so disposal is checked again where work follows a raise.
 */
#include "app/view/fight/FightOperateBtnList.h"

#include "app/control/DebugLog.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/FightRequests.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/event/SeatActionRequest.h"
#include "app/event/WindowEvents.h"
#include "app/model/PublicStaticData.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/game/FightStaticData.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/MineData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/fight/SetBtnGroup.h"
#include "app/view/fight/UserTimeView.h"
#include "platform/assets/ArtButton.h"
#include "platform/core/Tweener.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/DisplayTweens.h"
#include "platform/display/FilterRendering.h"
#include "platform/display/PointerEvent.h"

namespace app {
namespace {

constexpr double SLIDE_SECONDS = 0.6;
constexpr const char* FORCE_QUIT_TEXT = "正在游戏中，强退将会扣除更多游戏币，您确定要强退么？";
constexpr const char* PENG_OUT_OF_RANGE = "碰牌时，发送了<0或者>19的牌给服务器";

// A part the art lacks is skipped, so callers can set their state flags without checking for it.
void show(const std::shared_ptr<platform::DisplayObject>& part, bool isShow) {
  if (part) {
    part->setVisible(isShow);
  }
}

}  // namespace

FightOperateBtnList::FightOperateBtnList(platform::Scope& owner, std::shared_ptr<platform::DisplayObject> art,
                                         platform::Loop* loop, platform::Tweener* tweener)
    : ScopedView(owner), art_(std::move(art)), loop_(loop), tweener_(tweener) {
  setName("fightOperateBtnList");
  if (art_) {
    // The view takes over the art's place and the art moves to the origin. With art at (300, 40)
    // the view stands there and the art at (0, 0); keeping both offsets would draw it at (600,
    // 80).
    setPosition(art_->x(), art_->y());
    art_->setPosition(0, 0);
  }
}

FightOperateBtnList::~FightOperateBtnList() = default;

// An ArtButton changes its own enabled state as well as its mouse input; another kind of display
// object only stops or starts taking the mouse.
void FightOperateBtnList::setButton(const std::shared_ptr<platform::DisplayObject>& button, bool enabled) {
  if (!button) {
    return;
  }
  if (auto art = std::dynamic_pointer_cast<platform::ArtButton>(button)) {
    art->setEnabled(enabled);
  }
  button->setMouseEnabled(enabled);
}

void FightOperateBtnList::showList() {
  if (isDisposed()) {
    return;
  }
  btnBegin_ = ArtParts::part(art_, "btnBegin");
  btnOutCard_ = ArtParts::part(art_, "btnOutCard");
  btnTuoguan_ = ArtParts::part(art_, "btnTuoguan");
  btnExit_ = ArtParts::part(art_, "btnExit");
  mcWaiting_ = ArtParts::part(art_, "mcWaiting");
  setBtnGroup_ = SetBtnGroup::create(scope(), ArtParts::part(art_, "setBtnGroup"));
  vulOperateContain_ = ArtParts::part(art_, "vulOperateContain");
  // The order must match Options (吃, 碰, 胡), because showVulOperate pairs buttons and options by
  // index.
  _vulBtnArr = {ArtParts::part(vulOperateContain_, "btnChi"), ArtParts::part(vulOperateContain_, "btnPeng"),
                ArtParts::part(vulOperateContain_, "btnHu")};
  cancelBtn_ = ArtParts::part(vulOperateContain_, "cancelBtn");
  vulTimer_ = CpgbTimeView::create(ArtParts::part(vulOperateContain_, "vulOperateTimer"), loop_, scope());
  show(mcWaiting_, false);
  if (art_) {
    addChild(art_);
  }
  // The settings group keeps its place and stands above the panel's art.
  if (setBtnGroup_) {
    addChild(setBtnGroup_);
  }
  if (btnBegin_) {
    listenTo(btnBegin_, platform::PointerEvent::kClick, [this](platform::Event&) { startHandle(); });
  }
  if (btnOutCard_) {
    listenTo(btnOutCard_, platform::PointerEvent::kClick,
             [this](platform::Event&) { raise(*this, Events::OPERTE_OUT_CARD, OperateOutCardData{"outCard"}); });
  }
  if (btnTuoguan_) {
    listenTo(btnTuoguan_, platform::PointerEvent::kClick, [this](platform::Event&) { tuoGuan(); });
  }
  if (btnExit_) {
    listenTo(btnExit_, platform::PointerEvent::kClick, [this](platform::Event&) { onExit(); });
  }
  // One listener on the container serves all the claim buttons; onVulClick works out which was
  // hit.
  if (vulOperateContain_) {
    listenTo(vulOperateContain_, platform::PointerEvent::kClick, this, &FightOperateBtnList::onVulClick);
  }
  if (vulTimer_->UI()) {
    listenTo(vulTimer_->UI(), Events::TIME_COUNT_COMPLETE, this, &FightOperateBtnList::onVulTimeOut);
  }
  // Comes last because the reset hides and moves the parts found above.
  initialize();
}

bool FightOperateBtnList::ownIsBottom() const {
  const auto& down = _fightData->_downUserInfo;
  const auto& own = _mineData->_userInfo;
  return down && own && down->_chrId == own->_chrId;
}

// Not the opposite of ownIsBottom: with no bottom player both are false. Thus moveVulOperate can
// still hide the panel before anyone is seated, while requests, which need ownIsBottom, are held
// back. With bottom id 7 and own id 9, or no own player, only this one is true.
bool FightOperateBtnList::bottomIsOther() const {
  const auto& down = _fightData->_downUserInfo;
  const auto& own = _mineData->_userInfo;
  return down && (!own || down->_chrId != own->_chrId);
}

void FightOperateBtnList::initialize() {
  if (isDisposed()) {
    return;
  }
  showStartBtn(true);
  outShown_ = false;
  show(btnOutCard_, false);
  tuoGuanShown_ = false;
  show(btnTuoguan_, false);
  // The claim panel goes out at once: a reset does not wait for the slide.
  if (tweener_ && vulOperateContain_) {
    // A slide still running would go on changing x after the reset has set it.
    tweener_->killTweensOf(vulOperateContain_);
  }
  if (vulOperateContain_) {
    vulOperateContain_->setX(VUL_HIDDEN_X);
  }
  if (vulTimer_) {
    vulTimer_->initialize();
  }
  vulShown_ = false;
  _isShowOut = false;
  // Until both players are known the visibility stays as it was.
  if (_fightData->_downUserInfo && _mineData->_userInfo) {
    setVisible(ownIsBottom());
  }
}

void FightOperateBtnList::startGame() {
  showStartBtn(false);
  waitingShown_ = false;
  show(mcWaiting_, false);
}

void FightOperateBtnList::showBaseOperation() {
  tuoGuanShown_ = true;
  show(btnTuoguan_, true);
}

void FightOperateBtnList::showOutBtn(bool isShow, bool enable) {
  outShown_ = isShow;
  show(btnOutCard_, isShow);
  if (!btnOutCard_) {
    return;
  }
  // The button's enabled state changes only when it is being shown; the mouse flag below follows
  // enable in both cases.
  if (isShow) {
    if (auto art = std::dynamic_pointer_cast<platform::ArtButton>(btnOutCard_)) {
      art->setEnabled(enable);
    }
  }
  btnOutCard_->setMouseEnabled(enable);
}

void FightOperateBtnList::showStartBtn(bool isShow) {
  startShown_ = isShow;
  show(btnBegin_, isShow);
}

bool FightOperateBtnList::startBtnShown() const { return startShown_; }
bool FightOperateBtnList::tuoGuanBtnShown() const { return tuoGuanShown_; }
bool FightOperateBtnList::outBtnShown() const { return outShown_; }
bool FightOperateBtnList::waitingShown() const { return waitingShown_; }

double FightOperateBtnList::vulShownX() const {
  const double width = vulOperateContain_ ? vulOperateContain_->width() : 0;
  // A panel 600 wide stops at 1920 - 600 - 350 = 970; the width is read anew at each call.
  return VUL_HIDDEN_X - width - 350;
}

// Moves the panel only; the buttons keep the options of the last prompt.
void FightOperateBtnList::showVulOperate(bool isShow) {
  if (isDisposed() || !ownIsBottom()) {
    return;
  }
  moveVulOperate(isShow);
}

void FightOperateBtnList::showVulOperate(bool isShow, const Options& options) {
  if (isDisposed() || !ownIsBottom()) {
    return;
  }
  // Stored before the check below, so a prompt that offers nothing also replaces the remembered
  // options. Such a prompt becomes a hide even when a show was asked for.
  lastOptions_ = options;
  if (!options[0] && !options[1] && !options[2]) {
    isShow = false;
  }
  _isShowOut = isShow;
  moveVulOperate(isShow);
  // The slide's hide clears the flag; a prompt that shows keeps it.
  _isShowOut = isShow;
  setButton(cancelBtn_, true);
  // A claim that is not offered stays in view, greyed and without mouse input. The empty filter
  // list removes the grey left by an earlier prompt.
  for (std::size_t i = 0; i < _vulBtnArr.size(); ++i) {
    const auto& button = _vulBtnArr[i];
    setButton(button, options[i]);
    if (button) {
      if (options[i]) {
        platform::setFilters(*button, {});
      } else {
        platform::setFilters(*button, platform::FilterList{PublicFunction::getDisableFilter()});
      }
    }
  }
}

void FightOperateBtnList::moveVulOperate(bool isShow) {
  if (isDisposed() || bottomIsOther()) {
    return;
  }
  // Changes when the slide starts, so vulOperateShown tells where the panel is heading, not where
  // it is on screen.
  vulShown_ = isShow;
  double target = VUL_HIDDEN_X;
  if (isShow) {
    target = vulShownX();
    if (vulTimer_) {
      vulTimer_->startCount();
    }
  } else {
    if (vulTimer_) {
      vulTimer_->initialize();
    }
    _isShowOut = false;
    raise(*this, Events::CLOSE_WINDOW, WindowNameData{"eatSelectWindow"});
  }
  // Listeners to the event raised above may have disposed this view, so that is checked again
  // before the panel is touched.
  if (!vulOperateContain_ || isDisposed()) {
    return;
  }
  if (tweener_) {
    // An earlier slide is stopped first, or a quick show and hide would leave two tweens setting
    // the same x.
    tweener_->killTweensOf(vulOperateContain_);
    tweener_->to(vulOperateContain_, {platform::tweenX(vulOperateContain_, target)}, {.duration = SLIDE_SECONDS},
                 &scope());
  } else {
    vulOperateContain_->setX(target);
  }
}

void FightOperateBtnList::autoOperate(const Options& options) {
  if (isDisposed() || !ownIsBottom()) {
    return;
  }
  // Only 胡 is ever claimed here: {true, true, false} is answered with a pass although 吃 and 碰 were
  // possible.
  sendAnswer(options[2] ? FightStaticData::ACTION_FU : FightStaticData::ACTION_GIVE_UP);
  moveVulOperate(false);
}

void FightOperateBtnList::onVulClick(platform::Event& e) {
  if (isDisposed()) {
    return;
  }
  // A click anywhere on the panel, even between the buttons, restarts the count of timeouts that
  // onVulTimeOut keeps.
  _fightData->_autoNum = 0;
  // The child of the claim panel that holds what was clicked names the answer.
  std::string name;
  // Climbs from the clicked object until its parent is the panel. A click on a label inside btnHu
  // first sees btnHu as parent, steps up to it, then finds the panel and takes the name "btnHu". A
  // click on the panel itself finds no match, so the name stays empty and nothing is sent.
  for (auto* node = dynamic_cast<platform::DisplayObject*>(e.target()); node != nullptr;) {
    const auto parent = node->parent();
    if (parent.get() == vulOperateContain_.get()) {
      name = node->name();
      break;
    }
    node = parent.get();
  }
  const auto findButton = [this](const std::string& n) {
    for (const auto& b : _vulBtnArr) {
      if (b && b->name() == n) {
        return b;
      }
    }
    return std::shared_ptr<platform::DisplayObject>();
  };
  if (name == "cancelBtn") {
    moveVulOperate(false);
    sendAnswer(FightStaticData::ACTION_GIVE_UP);
  } else if (name == "btnHu") {
    // Disabled before the slide, so a second click on the moving panel does not answer again; the
    // next prompt that offers it enables it.
    setButton(findButton(name), false);
    moveVulOperate(false);
    sendAnswer(FightStaticData::ACTION_FU);
  } else if (name == "btnPeng") {
    setButton(findButton(name), false);
    moveVulOperate(false);
    sendAnswer(FightStaticData::ACTION_PENG);
  } else if (name == "btnChi") {
    // Unlike the other claims, 吃 sends no answer here: it raises "eat" and leaves the panel out
    // with its countdown untouched.
    setButton(findButton(name), false);
    raise(*this, Events::OPERTE_OUT_CARD, OperateOutCardData{"eat"});
  }
}

void FightOperateBtnList::sendAnswer(int code) {
  if (isDisposed() || !ownIsBottom()) {
    return;
  }
  // The ownIsBottom check above also guarantees that the bottom player exists.
  const int seat = _fightData->_downUserInfo->_btPlayOrd;
  const int prevSeat = _fightData->_prevOutCardUserBtSeat;
  if (code == FightStaticData::ACTION_PENG) {
    const int card = _fightData->_prevOutCard;
    // Only 碰 names a card in its request, so only it is checked: 0 and 19 pass, while -1 or 20 is
    // reported and nothing goes to the server.
    if (card < 0 || card > 19) {
      DebugLog::debug(PENG_OUT_OF_RANGE);
      raise(*this, Events::DEBUG_SEND_BUG, DebugBugData{PENG_OUT_OF_RANGE});
      return;
    }
    raise(*this, Events::SEND_DATA_TO_SERVER, pengRequest(seat, prevSeat, card));
  } else if (code == FightStaticData::ACTION_FU) {
    raise(*this, Events::SEND_DATA_TO_SERVER, huRequest(seat, prevSeat));
  } else {
    raise(*this, Events::SEND_DATA_TO_SERVER, passRequest(seat, prevSeat));
  }
}

void FightOperateBtnList::onVulTimeOut(platform::Event&) {
  if (isDisposed()) {
    return;
  }
  moveVulOperate(false);
  ++_fightData->_autoNum;
  // Fires on the timeout that reaches the limit and on each later one until the count is reset.
  if (_fightData->_autoNum >= FightData::MAX_AUTO_NUM) {
    raise(*this, Events::OUT_MAX_TIMER);
  }
}

void FightOperateBtnList::startHandle() {
  if (isDisposed() || !ownIsBottom()) {
    return;
  }
  const auto& down = _fightData->_downUserInfo;
  raise(*this, Events::SEND_DATA_TO_SERVER,
        seatActionRequest(_mineData->_userInfo->_chrId, PublicStaticData::ACTION_READY, down->_desk, down->_btPlayOrd));
  const auto& room = _constData->_roomInfo;
  // The raise may have disposed this view, so the joining mark is touched only after another
  // check.
  if (!isDisposed() && room && room->_roomType == 1) {
    waitingShown_ = true;
    show(mcWaiting_, true);
  }
}

// Reads both players without a null check, so the caller must have passed ownIsBottom first, as
// onExit does.
void FightOperateBtnList::standUp() {
  const auto& down = _fightData->_downUserInfo;
  raise(*this, Events::SEND_DATA_TO_SERVER,
        seatActionRequest(_mineData->_userInfo->_chrId, PublicStaticData::ACTION_STAND_UP, down->_desk,
                          down->_btPlayOrd));
}

void FightOperateBtnList::onExit() {
  if (isDisposed() || !ownIsBottom()) {
    return;
  }
  // In this status the exit only asks for confirmation; no stand-up request is sent from here.
  if (_fightData->_gameStatus == FightStaticData::GAME_STATUS_5) {
    raise(*this, Events::ASK_ALERT, AskRequest{"forceQuit", {FORCE_QUIT_TEXT}});
    return;
  }
  standUp();
}

void FightOperateBtnList::tuoGuan() {
  if (!isDisposed()) {
    raise(*this, Events::OPERTE_OUT_CARD, OperateOutCardData{"tuoGuan"});
  }
}

void FightOperateBtnList::dispose() {
  if (!beginDispose()) {
    return;
  }
  // Stops the slide before the panel it moves is cleared away.
  if (tweener_ && vulOperateContain_) {
    tweener_->killTweensOf(vulOperateContain_);
  }
  if (vulTimer_) {
    vulTimer_->dispose();
  }
  if (setBtnGroup_) {
    setBtnGroup_->dispose();
  }
  PublicFunction::ClearContain(this);
  ScopedView::dispose();
}

}  // namespace app
