#include "application/view/windows/AskView.h"

#include "app/event/HasDataEvent.h"
#include "application/event/Events.h"
#include "application/view/common/PublicFunction.h"
#include "platform/display/PointerEvent.h"

namespace application {

std::shared_ptr<AskView> AskView::create(platform::Scope& owner, const std::string& text) {
  auto ask = std::make_shared<AskView>(owner);
  ask->build();
  ask->showText(text);
  return ask;
}

std::string AskView::shownText(const std::string& text) const { return PublicFunction::switchRichText(text); }

void AskView::InitListen() {
  // The alert's listeners (activation, drag, OK); Cancel is the lobby's own.
  app::AlertView::InitListen();
  listen(btnCancel_, platform::PointerEvent::kClick, [this](platform::Event&) { onCancel(); });
}

void AskView::showText(const std::string& text) {
  app::AlertView::showText(text);
  if (btnOk_) {
    btnOk_->setX(width() / 2 - btnOk_->width() - BUTTON_GAP);
  }
  if (btnCancel_) {
    btnCancel_->setVisible(true);
    btnCancel_->setX(width() / 2 + BUTTON_GAP);
  }
}

void AskView::onCancel() {
  if (isDisposed()) {
    return;
  }
  // The question leaves the stack first: the answer reaches only listeners on the question itself.
  const auto keep = self();
  SendCloseHandle();
  app::HasDataEvent event(Events::CANCEL_ASK_VIEW, Ob(), true);
  dispatchEvent(event);
  if (auto answer = std::move(cancelAnswer_)) {
    answer(event);
  }
}

}  // namespace application
