#include "app/view/windows/AskView.h"

#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "platform/display/PointerEvent.h"

namespace app {

std::shared_ptr<AskView> AskView::create(platform::Scope& owner, const std::string& text) {
  auto ask = std::make_shared<AskView>(owner);
  ask->build();
  ask->showText(text);
  return ask;
}

void AskView::InitListen() {
  AlertView::InitListen();
  listen(btnCancel_, platform::PointerEvent::kClick, [this](platform::Event&) { SendCloseHandle(); });
}

void AskView::showText(const std::string& text) {
  AlertView::showText(text);
  if (btnOk_) {
    btnOk_->setX(BUTTON_MARGIN);
  }
  if (btnCancel_) {
    btnCancel_->setVisible(true);
    btnCancel_->setX(width() - btnCancel_->width() - BUTTON_MARGIN);
  }
}

void AskView::onOk() {
  // The handlers of the answer may close every window: keep this one until it has closed itself.
  const auto keep = self();
  raise(*this, Events::AGREE_ASK_VIEW, ob_);
  SendCloseHandle();
}

}  // namespace app
