/*
 * Builds the lobby's alert, converts its text for display, and on OK lets that same text decide
 * whether the window closes or the page is asked to.
 */
#include "application/view/windows/AlertView.h"

#include "app/event/Raise.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/PublicStaticData.h"
#include "application/view/common/PublicFunction.h"

namespace application {

std::shared_ptr<AlertView> AlertView::create(platform::Scope& owner, const std::string& text) {
  auto alert = std::make_shared<AlertView>(owner);
  alert->build();
  alert->showText(text);
  return alert;
}

std::string AlertView::shownText(const std::string& text) const { return PublicFunction::switchRichText(text); }

void AlertView::onOk() {
  // No flag marks this alert: the text is the only sign, so it must equal the constant exactly.
  if (alertText() == PublicStaticData::MUL_LINK_TEXT) {
    app::raise(*this, Events::OPER_WEB, OperWebData{"closeSelf"});
    return;
  }
  SendCloseHandle();
}

}  // namespace application
