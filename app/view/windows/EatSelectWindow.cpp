/*
 * Lets the player pick one of several possible card runs and sends the pick to the server. The
 * runs are handed to create(), which passes them to the card group once the window is built; the
 * group's selection event leads to onSelectOneGroup(). That method checks the run, sends the
 * request, raises EAT_SELECT and asks to close, in that order.
 */
#include "app/view/windows/EatSelectWindow.h"

#include "app/control/DebugLog.h"
#include "app/event/Events.h"
#include "app/event/FightRequests.h"
#include "app/event/Raise.h"
#include "app/model/UserInfo.h"
#include "app/model/game/CardCode.h"
#include "app/model/single/FightData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/fight/EatCardGroup.h"
#include "platform/display/DisplayObjectContainer.h"

namespace app {

std::shared_ptr<EatSelectWindow> EatSelectWindow::create(platform::Scope& owner, std::vector<CpgData> eatCpgDataArr) {
  auto window = std::make_shared<EatSelectWindow>(owner, std::move(eatCpgDataArr));
  window->build();
  // The group exists only after InitView(), so it is filled after build().
  window->_g1->update(window->_canEatArr1);
  return window;
}

EatSelectWindow::EatSelectWindow(platform::Scope& owner, std::vector<CpgData> eatCpgDataArr)
    : AbstractWindowsView(owner, true, true, false, false), _canEatArr1(std::move(eatCpgDataArr)) {
  setWindowName(NAME);
}

EatSelectWindow::~EatSelectWindow() = default;

void EatSelectWindow::InitView() {
  AbstractWindowsView::InitView();
  eatRequest = addArt(ART);
  _g1 = EatCardGroup::create(scope());
  _g1->setPosition(29, 73);
  if (const auto art = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(eatRequest)) {
    // Inside the art the group moves with it, and 29, 73 counts from the art's origin; otherwise
    // it counts from the window's.
    art->addChild(_g1);
  } else {
    addChild(_g1);
  }
}

void EatSelectWindow::GetName() {
  if (auto bg = ArtParts::part(eatRequest, "bg")) {
    dragArea = std::move(bg);
  }
}

void EatSelectWindow::InitListen() {
  AbstractWindowsView::InitListen();
  listen(_g1, Events::SELECT_ONE_GROUP, [this](platform::Event&) { onSelectOneGroup(); });
}

void EatSelectWindow::onSelectOneGroup() {
  // The order of the tests matters: Dispose() resets _g1, so it may be used only while the window
  // is not disposed.
  if (isDisposed() || !_g1->curSelectCpgData()) {
    return;
  }
  const CpgData pick = *_g1->curSelectCpgData();
  const int f = pick._firstCard;
  // Only a run of three cards of one suit goes to the server.
  if (!CardCode::isRunStart(f)) {
    DebugLog::debug("吃牌时，发送了小于0或者大于19的牌给服务器, cpgData._firstCard=" + std::to_string(f));
    // Nothing has been sent or stored yet, and the dialog stays open for another pick.
    return;
  }
  // Stored before the events are raised, so their handlers can read it through selectArr();
  // Dispose() empties it.
  _selectArr = {pick};
  const int seat = _fightData->_downUserInfo ? _fightData->_downUserInfo->_btPlayOrd : 0;
  const int prevSeat = _fightData->_prevOutCardUserBtSeat;
  DebugLog::debug("选择发送吃牌:btSeat=" + std::to_string(seat) + ",prevBtSeat=" + std::to_string(prevSeat));
  // Handlers may close the dialog and drop the last outside reference to it; this one keeps the
  // members valid until the method returns.
  const auto keep = self();
  // The qualifier is needed: inside the class, plain eatRequest names the art member, which hides
  // the function.
  raise(*this, Events::SEND_DATA_TO_SERVER, app::eatRequest(seat, prevSeat, f));
  if (isDisposed()) {
    return;
  }
  // The answer to EAT_SELECT slides the claim panel out, which closes this dialog by name: after it, only
  // the close request, which finds a disposed dialog and asks nothing.
  raise(*this, Events::EAT_SELECT);
  SendCloseHandle();
}

void EatSelectWindow::Dispose() {
  if (isDisposed()) {
    return;
  }
  if (_g1) {
    _g1->dispose();
    _g1.reset();
  }
  eatRequest.reset();
  _canEatArr1.clear();
  _selectArr.clear();
  AbstractWindowsView::Dispose();
}

}  // namespace app
