/*
 * Names and builds the busy window before setting its text; adding and centring it is left to the
 * caller.
 */
#include "application/view/windows/BusyView.h"

namespace application {

std::shared_ptr<BusyView> BusyView::create(platform::Scope& owner, const std::string& text) {
  auto busy = std::make_shared<BusyView>(owner);
  busy->setWindowName(BUSY_NAME);
  busy->build();
  busy->setBusyText(text);
  return busy;
}

}  // namespace application
