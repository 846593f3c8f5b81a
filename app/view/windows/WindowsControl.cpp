/*
 * Connects five events of the main view to the window list. Each handler reads the payload as the
 * type it expects and does nothing when it is absent or of another type. Four of them open a
 * window; the agreed question instead raises a stand-up request on the main view, and only for the
 * forced-quit type. After dispose the window list is gone, which the handlers that need it check
 * for.
 */
#include "app/view/windows/WindowsControl.h"

#include "app/control/DebugLog.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/event/SeatActionRequest.h"
#include "app/event/WindowEvents.h"
#include "app/model/PublicStaticData.h"
#include "app/model/UserInfo.h"
#include "app/model/single/FightData.h"
#include "app/model/single/MineData.h"
#include "app/view/View.h"
#include "app/view/windows/AlertView.h"
#include "app/view/windows/AskView.h"
#include "app/view/windows/BusyView.h"
#include "app/view/windows/WindowsCommonListView.h"

namespace app {

std::shared_ptr<WindowsControl> WindowsControl::create(platform::Scope& owner,
                                                       const std::shared_ptr<platform::DisplayObject>& mainView,
                                                       std::shared_ptr<WindowsCommonListView> windows) {
  auto control = std::make_shared<WindowsControl>(owner, mainView, std::move(windows));
  control->listenTo(mainView, Events::SHOW_ALERT, control.get(), &WindowsControl::onShowAlert);
  control->listenTo(mainView, Events::ASK_ALERT, control.get(), &WindowsControl::onAskAlert);
  control->listenTo(mainView, Events::AGREE_ASK_VIEW, control.get(), &WindowsControl::onAgreeAsk);
  control->listenTo(mainView, Events::SHOW_BUSY, control.get(), &WindowsControl::onShowBusy);
  control->listenTo(mainView, Events::SHOW_WINDOW, control.get(), &WindowsControl::onShowWindow);
  return control;
}

// The main view is held weakly, so this control does not keep it alive, while the window list is
// shared until dispose.
WindowsControl::WindowsControl(platform::Scope& owner, const std::shared_ptr<platform::DisplayObject>& mainView,
                               std::shared_ptr<WindowsCommonListView> windows)
    : ScopedView(owner), mainView_(mainView), windows_(std::move(windows)) {}

WindowsControl::~WindowsControl() = default;

void WindowsControl::onShowAlert(HasDataEvent& event) {
  if (const auto* data = event.dataAs<AlertData>(); data && windows_) {
    windows_->ShowWindow(data->value);
  }
}

void WindowsControl::onAskAlert(HasDataEvent& event) {
  if (const auto* data = event.dataAs<AskRequest>(); data && windows_) {
    windows_->ShowAsk(*data);
  }
}

void WindowsControl::onAgreeAsk(HasDataEvent& event) {
  if (const auto* data = event.dataAs<AskRequest>(); data && data->type == FORCE_QUIT) {
    sendStandUp();
  }
}

void WindowsControl::onShowBusy(HasDataEvent& event) {
  if (const auto* data = event.dataAs<AlertData>(); data && windows_) {
    windows_->ShowBusy(data->value);
  }
}

void WindowsControl::onShowWindow(HasDataEvent& event) {
  const auto* data = event.dataAs<ShowWindowData>();
  if (data == nullptr || !windows_ || isDisposed()) {
    return;
  }
  // A type other than these three opens nothing. The meld candidates and the picture travel in the
  // same payload and are read just for their own type.
  if (data->type == "gameEnd") {
    windows_->showGameEnd();
  } else if (data->type == "eat") {
    windows_->showEatWindow(data->eatCpgDataArr);
  } else if (data->type == "admitBug") {
    windows_->showAdmitBug(data->btp);
  }
}

// The request joins two records: _chrId comes from MineData, the desk and _btPlayOrd from
// FightData. If either record or the main view is missing, a line is logged and nothing is sent.
void WindowsControl::sendStandUp() {
  const auto mainView = mainView_.lock();
  const auto& own = _mineData->_userInfo;
  const auto& down = _fightData->_downUserInfo;
  if (!mainView || !own || !down) {
    DebugLog::debug("强退时没有桌子上的玩家信息");
    return;
  }
  raise(*mainView, Events::SEND_DATA_TO_SERVER,
        seatActionRequest(own->_chrId, PublicStaticData::ACTION_STAND_UP, down->_desk, down->_btPlayOrd));
}

// When beginDispose returns false, nothing is torn down again. Both references are dropped before
// the base class finishes the disposal.
void WindowsControl::dispose() {
  if (!beginDispose()) {
    return;
  }
  mainView_.reset();
  windows_.reset();
  ScopedView::dispose();
}

}  // namespace app
