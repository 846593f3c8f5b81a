/*
 * Shows a progress text and gives up after a time-out. create() names and builds the window,
 * stores the response codes it waits for, sets the text and starts the timer. If the time runs
 * out, the window raises an alert, asks for the socket to be closed and then asks to close itself.
 */
#include "app/view/windows/BusyView.h"

#include <algorithm>

#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/event/SendRequest.h"
#include "app/event/WindowEvents.h"
#include "app/view/common/ArtParts.h"
#include "app/view/windows/AlertView.h"
#include "platform/core/Loop.h"
#include "platform/display/TextField.h"

namespace app {

std::shared_ptr<BusyView> BusyView::create(platform::Scope& owner, platform::Loop* loop, const std::string& text,
                                           std::optional<std::vector<int>> codes) {
  auto busy = std::make_shared<BusyView>(owner);
  busy->setWindowName(BUSY_NAME);
  busy->build();
  busy->codes_ = std::move(codes);
  // Has to follow build(): the text field is unknown until GetName() has run, and setBusyText()
  // does nothing without it.
  busy->setBusyText(text);
  busy->startTimeOut(loop);
  return busy;
}

BusyView::BusyView(platform::Scope& owner) : AbstractWindowsView(owner, false, true, true, true) {}

// The other constructor equals this one with onlyOne false and needScaleShow true.
BusyView::BusyView(platform::Scope& owner, bool onlyOne, bool needScaleShow)
    : AbstractWindowsView(owner, onlyOne, true, needScaleShow, true) {}

void BusyView::setBusyText(const std::string& text) {
  if (busyTxt_) {
    busyTxt_->setSelectable(false);
    busyTxt_->setText(text);
  }
}

bool BusyView::CheckGetResponse(int code) const {
  // With the codes {101, 102}, 102 gives true and 103 false; an empty list matches nothing, just
  // like no list.
  return codes_ && std::find(codes_->begin(), codes_->end(), code) != codes_->end();
}

std::string BusyView::busyText() const { return busyTxt_ ? busyTxt_->plainText() : std::string(); }

void BusyView::InitView() {
  AbstractWindowsView::InitView();
  art_ = addArt(ART);
}

void BusyView::GetName() {
  busyTxt_ = ArtParts::textPart(art_, "busy_txt");
  if (auto bg = ArtParts::part(art_, "busyBg")) {
    dragArea = std::move(bg);
  }
}

void BusyView::startTimeOut(platform::Loop* loop) {
  if (loop != nullptr) {
    // The call belongs to the window's own scope, which ties the timer to this window rather than
    // to the loop.
    scope().callLater(*loop, TIME_OUT_MS, [this] { onTimeOut(); });
  }
}

void BusyView::onTimeOut() {
  if (isDisposed()) {
    return;
  }
  // The alert's handlers run while this window is still open; it may be closed by them.
  const auto keep = self();
  raise(*this, Events::SHOW_ALERT, AlertData{TIME_OUT_TEXT});
  // Closing the socket travels as a request through the same event as data for the server, told
  // apart by its type.
  SendRequest closeSocket;
  closeSocket.type = "closeSocket";
  raise(*this, Events::SEND_DATA_TO_SERVER, closeSocket);
  SendCloseHandle();
}

void BusyView::Dispose() {
  art_.reset();
  busyTxt_.reset();
  AbstractWindowsView::Dispose();
}

}  // namespace app
