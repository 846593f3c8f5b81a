/*
 * Wraps the hall's requests in data events and dispatches them, bubbling, from the display object
 * given. Each event is a local of its method, so a listener that needs the data later must copy
 * it.
 */
#include "app/view/hall/HallEvents.h"

#include "app/control/socket/SocketLink.h"
#include "app/event/HasDataEvent.h"
#include "app/event/WindowEvents.h"
#include "app/view/View.h"
#include "app/view/windows/AlertView.h"
#include "platform/display/DisplayObject.h"

namespace app {

void HallEvents::send(platform::DisplayObject& from, SendRequest request) {
  HasDataEvent event(SocketLink::SEND_DATA_TO_SERVER, std::move(request), true);
  from.dispatchEvent(event);
}

void HallEvents::alert(platform::DisplayObject& from, const std::string& text) {
  HasDataEvent event(AlertView::SHOW_ALERT, AlertData{text}, true);
  from.dispatchEvent(event);
}

void HallEvents::checkPass(platform::DisplayObject& from, const TableCheckPassData* data) {
  // The struct is copied, so the pointer need only last for the call. Null sends an empty any,
  // which keeps "no table given" distinct from table 0.
  HasDataEvent event(CHECK_PASS, data ? std::any(*data) : std::any(), true);
  from.dispatchEvent(event);
}

void HallEvents::hideTip(platform::DisplayObject& from) {
  TipData tip;
  tip.text = "";
  tip.bgAlpha = 0.8;
  tip.target = from.self();
  HasDataEvent event(View::SHOW_TIP, std::move(tip), true);
  from.dispatchEvent(event);
}

}  // namespace app
