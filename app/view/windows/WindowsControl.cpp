#include "app/view/windows/WindowsControl.h"

#include "app/control/DebugLog.h"
#include "app/control/socket/SocketLink.h"
#include "app/event/HasDataEvent.h"
#include "app/event/UserActionRequest.h"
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

WindowsControl::WindowsControl(const std::shared_ptr<platform::DisplayObject>& mainView,
                               std::shared_ptr<WindowsCommonListView> windows)
    : mainView_(mainView), windows_(std::move(windows)) {
  if (mainView) {
    mainView->listen(AlertView::SHOW_ALERT, this, &WindowsControl::onShowAlert);
    mainView->listen(AskView::ASK_ALERT, this, &WindowsControl::onAskAlert);
    mainView->listen(AskView::AGREE_ASK_VIEW, this, &WindowsControl::onAgreeAsk);
    mainView->listen(BusyView::SHOW_BUSY, this, &WindowsControl::onShowBusy);
    mainView->listen(View::SHOW_WINDOW, this, &WindowsControl::onShowWindow);
  }
}

WindowsControl::~WindowsControl() { stopListening(); }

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

void WindowsControl::onShowWindow(HasDataEvent&) {
  // The table's windows (result, meld choice, problem report) open here once the card table brings them.
}

void WindowsControl::sendStandUp() {
  const auto mainView = mainView_.lock();
  const auto& own = _mineData->_userInfo;
  const auto& down = _fightData->_downUserInfo;
  if (!mainView || !own || !down) {
    DebugLog::debug("强退时没有桌子上的玩家信息");
    return;
  }
  HasDataEvent send(SocketLink::SEND_DATA_TO_SERVER,
                    userActionRequest(own->_chrId, PublicStaticData::ACTION_STAND_UP, down->_desk, down->_btPlayOrd),
                    true);
  mainView->dispatchEvent(send);
}

void WindowsControl::stopListening() {
  if (const auto mainView = mainView_.lock()) {
    mainView->removeListenersOf(this);
  }
  mainView_.reset();
  windows_.reset();
}

void WindowsControl::dispose() {
  stopListening();
  GetSingleClassSprite::dispose();
}

}  // namespace app
