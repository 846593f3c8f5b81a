/*
 * Builds the dialog from library art, reads its two fields on submit and lets JoinRule turn them
 * into an alert, a request or nothing. The buttons wired in create() lead to submit() and close(),
 * and both end in dispose(). closed_ turns later calls into no-ops. Fields and lookup must be read
 * before closing, since dispose() blanks the password and drops the lookup.
 */
#include "app/view/hall/TableCheckPassView.h"

#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/single/LibData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicFunction.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"

namespace app {

std::shared_ptr<TableCheckPassView> TableCheckPassView::create(int ownId, int tableNumber, int chair,
                                                               JoinRule::TableLookup findTable,
                                                               platform::Scope& owner) {
  auto dialog = std::make_shared<TableCheckPassView>(owner);
  dialog->setName("tableCheckPass");
  dialog->ownId_ = ownId;
  dialog->chair_ = chair;
  dialog->findTable_ = std::move(findTable);
  dialog->art_ = dialog->_lib->getClass("tableCheckPass");
  if (dialog->art_) {
    dialog->addChild(dialog->art_);
  }
  dialog->inputDeskID_ = ArtParts::textPart(dialog->art_, "inputDeskID");
  dialog->password_ = ArtParts::textPart(dialog->art_, "password");
  if (dialog->inputDeskID_) {
    dialog->inputDeskID_->setInput(true);
    dialog->inputDeskID_->setRestrict("0-9");
    // Table 7 shows as "7"; zero or a negative number leaves the field empty for typing.
    dialog->inputDeskID_->setText(tableNumber > 0 ? std::to_string(tableNumber) : "");
  }
  if (dialog->password_) {
    dialog->password_->setInput(true);
    dialog->password_->setDisplayAsPassword(true);
    dialog->password_->setText("");
  }
  // The listeners belong to the dialog's own scope, so a shared pointer captured in them would
  // keep the dialog alive through itself.
  TableCheckPassView* raw = dialog.get();
  if (auto close = ArtParts::part(dialog->art_, "btnClose")) {
    dialog->listenTo(close, platform::PointerEvent::kClick, [raw](platform::Event&) { raw->close(); });
  }
  if (auto submit = ArtParts::part(dialog->art_, "btnSubmit")) {
    dialog->listenTo(submit, platform::PointerEvent::kClick, [raw](platform::Event&) { raw->submit(); });
  }
  return dialog;
}

TableCheckPassView::TableCheckPassView(platform::Scope& owner) : ScopedView(owner) {}

TableCheckPassView::~TableCheckPassView() = default;

std::string TableCheckPassView::fieldText(const std::shared_ptr<platform::TextField>& field) const {
  return field ? field->plainText() : std::string();
}

void TableCheckPassView::submit() {
  if (closed_) {
    return;
  }
  // Holds a reference until the end of the method, because the members and the object itself are
  // still used after close().
  auto keep = self();
  const JoinOutcome out = JoinRule::submit(fieldText(inputDeskID_), fieldText(password_), chair_, ownId_, findTable_);
  // Closed first: what the hall does with the request must not find the dialog still open.
  auto parent = this->parent();
  close();
  // The parent was fetched before closing, so the event still has a source in the hall if the
  // dialog has been detached. Without a parent the dialog raises it itself.
  platform::DisplayObject& from = parent ? static_cast<platform::DisplayObject&>(*parent) : *this;
  if (out.kind == JoinOutcome::Kind::NoNumber) {
    raise(from, Events::SHOW_ALERT, AlertData{JoinRule::NO_NUMBER_TEXT});
  } else if (out.kind == JoinOutcome::Kind::Full) {
    raise(from, Events::SHOW_ALERT, AlertData{JoinRule::FULL_TEXT});
  } else if (out.kind == JoinOutcome::Kind::SitDown) {
    raise(from, Events::SEND_DATA_TO_SERVER, out.request);
  }
}

void TableCheckPassView::close() {
  if (closed_) {
    return;
  }
  closed_ = true;
  dispose();
}

void TableCheckPassView::dispose() {
  if (!beginDispose()) {
    return;
  }
  // dispose() can also be called directly, without close(), and submit() must do nothing after
  // that too.
  closed_ = true;
  // Nothing typed stays behind in the fields.
  if (password_) {
    password_->setText("");
  }
  // Releases whatever the lookup captured now, not when the last reference to the dialog goes.
  findTable_ = nullptr;
  PublicFunction::ClearContain(this);
  ScopedView::dispose();
}

}  // namespace app
