/*
 * Holds the module's layers and feeds server messages to them one at a time. handleGetData()
 * queues a message, drain() takes messages from the front, and handleOne() sends each to the room
 * router, the table or the talk reader. The queue waits until showList() has built the layers and
 * whenever the table is busy playing something; BUSYING_OVER sets it going again. Handling a
 * message can dispose the view, so code that follows a handler or a raised event tests
 * isDisposed() first.
 */
#include "app/view/View.h"

#include "app/control/DebugLog.h"
#include "app/control/fight/AnalyzeFight.h"
#include "app/control/fight/FightVideoControl.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/PublicStaticData.h"
#include "app/model/UserInfo.h"
#include "app/model/single/FightData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/MineData.h"
#include "app/model/wire/PacketParseError.h"
#include "app/model/wire/Protocol.h"
#include "app/model/wire/SocketData.h"
#include "app/model/wire/ValueRange.h"
#include "app/view/RoomMessageRouter.h"
#include "app/view/common/GlobalTipControl.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/common/ScreenShot.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/FightView.h"
#include "app/view/fight/PlayerHeadView.h"
#include "app/view/fight/PlayerView.h"
#include "app/view/hall/HallView.h"
#include "app/view/loading/LoadingView.h"
#include "app/view/windows/AbstractWindowsView.h"
#include "app/view/windows/WindowsCommonListView.h"
#include "app/view/windows/WindowsControl.h"

namespace app {
namespace {

constexpr const char* GAME_END_VIEW = "gameEndView";
constexpr int HAND_START = 100;

}  // namespace

std::shared_ptr<View> View::create(platform::Scope& owner, platform::Loop* loop) {
  auto view = std::make_shared<View>(owner, loop);
  // Attached here and not in the constructor, where no shared_ptr owns the view yet.
  view->addChild(view->_loadingView);
  return view;
}

View::View(platform::Scope& owner, platform::Loop* loop)
    : ScopedView(owner), _loadingView(std::make_shared<LoadingView>()), loop_(loop) {
  setName("mainView");
}

View::~View() = default;

void View::handleLoad(double percent) {
  // After a failed load, late progress must not bring the loading view back over the failure
  // window. Otherwise it shows below 100 percent and hides from 100 on.
  if (isDisposed() || loadFailed_) {
    return;
  }
  _loadingView->update(percent);
  _loadingView->setVisible(percent < 100);
}

void View::decodeTableArt() {
  if (!isDisposed()) {
    FightView::decodeArt();
  }
}

// Builds the hall, table, window and tip layers once; a second call returns at the top. The fight
// view starts hidden, so isTableShown() is false until something shows it.
void View::showList() {
  if (isDisposed() || isListShown()) {
    return;
  }
  buildWindows();
  _hallView = HallView::create(scope(), loop_);
  _fightView = FightView::create(scope(), loop_);
  tipLayer_ = std::make_shared<platform::Sprite>();
  tipLayer_->setName("tipLayer");
  _windowsControl = WindowsControl::create(scope(), self(), _windows);
  tipControl_ = std::make_shared<GlobalTipControl>(tipLayer_);
  router_ = std::make_unique<RoomMessageRouter>(*this);
  // Added from back to front. The loading view has been a child since create(); adding it again
  // last keeps it in front of the new layers.
  addChild(_hallView);
  addChild(_fightView);
  addChild(_windows);
  addChild(tipLayer_);
  // The listeners are in place before the drain at the end, because a message handled there can
  // already raise these events or make the table busy.
  listenTo(_fightView, Events::BUSYING_OVER, this, &View::onBusyingOver);
  listenTo(self(), Events::GAME_END_CLOSE, this, &View::onGameEndClose);
  listenTo(self(), Events::EAT_SELECT, this, &View::onEatSelect);
  listenTo(self(), Events::ADMIT_BUG, this, &View::onAdmitBug);
  listenTo(self(), Events::CLOSE_WINDOW, this, &View::onCloseWindow);
  listenTo(self(), Events::SHOW_TIP, this, &View::onShowTip);
  _fightView->setVisible(false);
  addChild(_loadingView);
  // Whatever arrived before the layers were built waits no longer.
  drain();
}

void View::buildWindows() {
  // A load failure may have built the window layer before showList() runs, so an existing one is
  // kept.
  if (!_windows) {
    _windows = WindowsCommonListView::create(scope(), loop_);
  }
}

void View::showLoadFailure(const std::string& text) {
  if (isDisposed()) {
    return;
  }
  loadFailed_ = true;
  _loadingView->setVisible(false);
  buildWindows();
  addChild(_windows);
  _windows->ShowWindow(text);
}

bool View::isTableShown() const { return _fightView && _fightView->visible(); }

bool View::isBusying() const {
  return _fightView && _fightView->fightVideoControl() && _fightView->fightVideoControl()->isBusying();
}

// Takes ownership of a message and handles it at once if nothing holds the queue back. When the
// count or the byte limit is reached, the new message is dropped and those already queued stay.
void View::handleGetData(std::shared_ptr<SocketData> socketData) {
  if (isDisposed() || !socketData) {
    return;
  }
  const std::size_t bytes = socketData->ByteArr.bytes().size();
  // Subtracting from the limit avoids a sum that could wrap, and cannot go below zero because
  // queuedBytes_ stays within the limit. With a limit of 1000 and 900 bytes queued, 100 more are
  // taken and 101 are refused.
  if (_curActList.size() >= MAX_QUEUED_MESSAGES || bytes > MAX_QUEUED_BYTES - queuedBytes_) {
    DebugLog::debug("消息队列已满,已丢弃:" + std::to_string(socketData->MainCommand) + "/" +
                    std::to_string(socketData->subCommand));
    return;
  }
  queuedBytes_ += bytes;
  _curActList.push_back(std::move(socketData));
  drain();
}

// Handles queued messages in order until the queue is empty, the table turns busy or the view is
// disposed. If the second of three messages starts an animation, the third stays queued until
// BUSYING_OVER calls here again.
void View::drain() {
  // A drain that runs goes on by itself: a BUSYING_OVER heard while a message is handled starts none.
  if (draining_ || isDisposed() || !_fightView || isBusying()) {
    return;
  }
  // A handler may release the last outside reference to the view; this one keeps the members valid
  // until the loop is left.
  const auto keep = self();
  draining_ = true;
  // Resets the flag on each way out, also when an exception other than PacketParseError passes
  // through. Being declared after keep, it is destroyed first, while the flag still exists.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{draining_};
  while (!_curActList.empty()) {
    // Taken off the queue and out of the byte count before it is handled: a dispose during the
    // handling clears both, and a message arriving meanwhile is simply appended for this loop to
    // reach.
    const std::shared_ptr<SocketData> data = std::move(_curActList.front());
    _curActList.pop_front();
    queuedBytes_ -= data->ByteArr.bytes().size();
    try {
      handleOne(*data);
    } catch (const PacketParseError& error) {
      DebugLog::debug("消息解析失败,已丢弃:" + std::to_string(data->MainCommand) + "/" +
                      std::to_string(data->subCommand) + "," + error.what());
    }
    // Disposed during the handling (the module left): the queue is not touched again.
    if (isDisposed() || isBusying()) {
      return;
    }
  }
}

void View::handleOne(const SocketData& data) {
  switch (data.MainCommand) {
    case Protocol::IDM_ROOM:
      router_->handle(data);
      break;
    case Protocol::IDM_DESK:
      if (data.subCommand == Protocol::IDA_GAME_DATA) {
        enterTable(data);
      } else if (data.subCommand == Protocol::IDA_CAPTURE_DATA && isTableShown()) {
        _fightView->updateCamera(data.remain, data.ByteArr.bytes());
      } else if (data.subCommand == Protocol::IDA_TALK) {
        handleTalk(data);
      }
      break;
    case Protocol::IDM_GAME:
      handleGameMessage(data);
      break;
    case Protocol::IDM_NEWS:
      if (data.subCommand >= Protocol::IDA_BROADCAST_NEWS && data.subCommand <= Protocol::IDA_ROOM_NEWS) {
        handleTalk(data);
      }
      break;
    default:
      break;
  }
}

// With the table hidden, a hand start is the one game message let through; others are ignored.
void View::handleGameMessage(const SocketData& data) {
  const bool handStart = data.subCommand == HAND_START;
  if (!handStart && !isTableShown()) {
    return;
  }
  const auto control = _fightView->fightVideoControl();
  // Read before anything changes: a hand start the reader refuses leaves the table and its result as they were.
  const GameMessage message = control->readServerData(data);
  if (handStart) {
    _windows->ClearWindow(GAME_END_VIEW);
    _fightView->continueInitialize();
  }
  // Tested again because a hand start skips the first test: it is played only if the table is
  // visible by now.
  if (isTableShown()) {
    control->playServerData(data, message);
  }
}

void View::handleTalk(const SocketData& data) {
  // Read for its diagnostic line; the table has no chat panel to show it in.
  ByteBuffer payload(data.ByteArr.bytes());
  AnalyzeFight::talk(payload);
}

// Opens the table from the hall's player list. A nonzero remain means watching: the bottom seat
// then goes to the watched player, otherwise to the own one. With no such player, or one on no
// chair, the message is dropped before the table changes.
void View::enterTable(const SocketData& data) {
  // Read before anything changes: a snapshot the reader refuses drops the message with the table as it was.
  ByteBuffer payload(data.ByteArr.bytes());
  const std::optional<TableSnapshot> snapshot = AnalyzeFight::gameStation(payload);
  const bool watching = data.remain != 0;
  const auto& own = _mineData->_userInfo;
  std::shared_ptr<UserInfo> bottom;
  if (watching) {
    bottom = _hallData->getLookonUserInfo();
  } else if (own) {
    bottom = _hallData->getUserInfo(own->_chrId);
  }
  if (!bottom) {
    DebugLog::debug("进入桌子时找不到下方用户,消息丢弃");
    return;
  }
  // The bottom seat places every other: a player on no chair cannot be it.
  ValueRange::chair(bottom->_btPlayOrd, "bottom player's chair");
  // Set before the table is initialized and players join, since the seats are placed relative to
  // this player.
  _fightData->_downUserInfo = PublicFunction::cloneUserInfo(*bottom);
  _fightView->continueInitialize();
  const int desk = _fightData->_downUserInfo->_desk;
  for (const auto& player : _hallData->_userListArr) {
    if (player->_desk != desk || player->_statue == PublicStaticData::USER_STATE_NONE) {
      continue;
    }
    const bool isOwn = own && player->_chrId == own->_chrId;
    // Watchers get no seat, and neither does the own player while watching. At a desk with one
    // sitting, one ready and one watching player, two are sent to join and the ready one is
    // marked.
    if ((watching && isOwn) || player->_statue == PublicStaticData::USER_STATE_WATCH) {
      continue;
    }
    const auto copy = PublicFunction::cloneUserInfo(*player);
    _fightView->userJoinRoom(copy);
    const auto seat = _fightView->getPlayerFromId(copy->_chrId);
    if (!seat) {
      continue;
    }
    if (copy->_statue == PublicStaticData::USER_STATE_READY) {
      seat->isReady(true);
    }
    if (isOwn && _fightData->_isUserAgreeCamera) {
      seat->headView()->open(true);
    }
  }
  // The snapshot is applied last, when the players it refers to have joined. Without one, the
  // table stays freshly initialized.
  if (snapshot) {
    _fightView->fightVideoControl()->reconnect(*snapshot);
  }
}

void View::quitFightView() {
  if (!_fightView) {
    return;
  }
  _fightView->quitGame();
  // Needs no null test: showList() builds the windows before the fight view.
  _windows->ClearWindow(GAME_END_VIEW);
  PublicFunction::forceGc();
}

void View::updateUserInfo(const UserInfo& user) {
  // Listeners get a copy, so they cannot change the caller's record.
  raise(*this, Events::UPDATE_USER_INFO, UserInfoData{std::make_shared<UserInfo>(user)});
}

void View::onBusyingOver(HasDataEvent&) { drain(); }

void View::onGameEndClose(HasDataEvent& event) {
  if (isDisposed() || !_fightView) {
    return;
  }
  // The old hand is cleared first, so the automatic start, if the closed window asked for one,
  // acts on a reset table.
  _fightView->continueInitialize();
  const auto* data = event.dataAs<GameEndCloseData>();
  if (isTableShown() && data != nullptr && data->isNeedReady) {
    _fightView->operateBtnList()->startHandle();
  }
}

void View::onEatSelect(HasDataEvent&) {
  if (!isDisposed() && _fightView) {
    _fightView->operateBtnList()->showVulOperate(false);
  }
}

void View::onAdmitBug(HasDataEvent&) {
  if (isDisposed()) {
    return;
  }
  ShowWindowData data;
  data.type = "admitBug";
  // Taken before the window is requested, so the picture shows the stage without it.
  data.btp = ScreenShot::screeShot(*this, 0, 0, PublicStaticData::STAGE_W, PublicStaticData::STAGE_H);
  raise(*this, Events::SHOW_WINDOW, std::move(data));
}

void View::onCloseWindow(HasDataEvent& event) {
  if (const auto* data = event.dataAs<WindowNameData>(); data && _windows && !isDisposed()) {
    _windows->ClearWindow(data->namer);
  }
}

void View::onShowTip(HasDataEvent& event) {
  if (const auto* data = event.dataAs<TipData>(); data && tipControl_ && !isDisposed()) {
    tipControl_->show(data->text, data->bgAlpha, data->target);
  }
}

void View::setTableInput(bool enabled) {
  if (_fightView) {
    _fightView->setMouseChildren(enabled);
  }
}

void View::rightClick() {
  if (!isDisposed() && _fightView) {
    _fightView->rightClick();
  }
}

// Ends the scope first, so listeners and timers are gone before the layers are released. Layers
// may be null, as the view can be disposed before showList() ran. router_ stays until the view is
// destroyed, because this can be running inside one of its handlers.
void View::dispose() {
  if (!beginDispose()) {
    return;
  }
  _curActList.clear();
  queuedBytes_ = 0;
  _loadingView->dispose();
  if (_windowsControl) {
    _windowsControl->dispose();
  }
  if (_windows) {
    _windows->dispose();
  }
  if (_fightView) {
    _fightView->dispose();
  }
  if (_hallView) {
    _hallView->dispose();
  }
  if (tipControl_) {
    tipControl_->dispose();
  }
  if (tipLayer_) {
    tipLayer_->dispose();
  }
  PublicFunction::ClearContain(this);
  PublicFunction::forceGc();
  ScopedView::dispose();
}

}  // namespace app
