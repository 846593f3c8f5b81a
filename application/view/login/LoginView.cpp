/*
 * Runs the login window from remembered account to login request. The art is added in InitView,
 * GetName finds its fields and creates the remember box, InitListen connects the buttons, and fill
 * writes the stored account into the fields. Each step uses what earlier ones set, so the order
 * matters. A login press checks the fields, sends the login if both hold text, and then hands the
 * same values to the account store.
 */
#include "application/view/login/LoginView.h"

#include "app/event/Raise.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicDisplayUtils.h"
#include "application/control/account/RememberedAccount.h"
#include "application/event/EventData.h"
#include "application/view/common/PublicFunction.h"
#include "application/view/login/CheckBox.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace application {

std::shared_ptr<LoginView> LoginView::create(platform::Scope& owner, RememberedAccount* account,
                                             std::function<void()> exitApp) {
  auto view = std::make_shared<LoginView>(owner, account, std::move(exitApp));
  view->setWindowName(NAME);
  view->build();
  view->fill();
  return view;
}

LoginView::LoginView(platform::Scope& owner, RememberedAccount* account, std::function<void()> exitApp)
    : AbstractWindowsView(owner, true, true, true, true), account_(account), exitApp_(std::move(exitApp)) {}

void LoginView::InitView() {
  AbstractWindowsView::InitView();
  art_ = addArt(ART);
}

void LoginView::GetName() {
  txtUserName_ = app::ArtParts::textPart(art_, "txtUserName");
  txtPassword_ = app::ArtParts::textPart(art_, "txtPassword");
  txtError_ = app::ArtParts::textPart(art_, "txtError");
  if (auto bg = app::ArtParts::part(art_, "bg")) {
    dragArea = std::move(bg);
  }
  if (txtError_) {
    txtError_->setText("");
  }
  for (const char* icon : {"iconWrongName", "iconWrongPass"}) {
    if (const auto part = app::ArtParts::part(art_, icon)) {
      part->setVisible(false);
    }
  }
  box_ = CheckBox::create(BOX_ART);
  const auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(art_);
  // The box goes in at the placeholder's position and child index and the placeholder is then
  // removed, so the drawing order stays. Art without mcRember leaves box_ created but not
  // displayed, and the code reading its tick still works.
  if (const auto place = app::ArtParts::part(art_, "mcRember"); place && container) {
    box_->setPosition(place->x(), place->y());
    container->addChildAt(box_, container->getChildIndex(place.get()));
    container->removeChild(place);
  }
  if (txtPassword_) {
    app::PublicDisplayUtils::SetInputTextAttribute(*txtPassword_, "a-zA-Z_0-9", PASSWORD_MAX, true);
    txtPassword_->setTabIndex(2);
  }
  if (txtUserName_) {
    txtUserName_->setTabIndex(1);
  }
}

void LoginView::InitListen() {
  AbstractWindowsView::InitListen();
  listen(app::ArtParts::part(art_, "btnOk"), platform::PointerEvent::kClick,
         [this](platform::Event&) { loginPress(); });
  listen(app::ArtParts::part(art_, "btnCancel"), platform::PointerEvent::kClick, [this](platform::Event&) {
    if (exitApp_) exitApp_();
  });
  listen(app::ArtParts::part(art_, "btnRegist"), platform::PointerEvent::kClick, [this](platform::Event&) {
    // Closing may release the window's other owners; this reference keeps it alive for the event
    // and the callback below.
    const auto keep = self();
    SendCloseHandle();
    app::raise(*this, SHOWREGIST, WindowTyperData{"regist"});
    // Moved to a local first, so the running callback does not live in a member of the closed
    // window.
    if (auto open = std::move(showRegist)) {
      open();
    }
  });
  listen(box_, CheckBox::BOX_CHECK, [this](platform::Event&) { box_->setIsSelect(!box_->isSelect()); });
  listen(self(), platform::DisplayEvents::kAddedToStage, [this](platform::Event&) {
    if (stage() != nullptr && txtUserName_) stage()->setFocus(txtUserName_);
  });
}

void LoginView::fill() {
  if (account_ == nullptr) {
    return;
  }
  account_->load(scope(), [this](RememberedAccount::Filled filled) {
    // The callback may run after the window is disposed; its fields are then left alone.
    if (isDisposed()) {
      return;
    }
    if (txtUserName_ && !filled.name.empty()) {
      txtUserName_->setText(filled.name);
    }
    // The box is ticked only when a password came with the account; a name alone leaves it as it
    // is.
    if (txtPassword_ && filled.password) {
      txtPassword_->setText(*filled.password);
      box_->setIsSelect(true);
    }
  });
}

void LoginView::loginPress() {
  const std::string name = txtUserName_ ? txtUserName_->plainText() : std::string();
  const std::string password = txtPassword_ ? txtPassword_->plainText() : std::string();
  // The name is checked first: with both fields empty only the name's message shows.
  if (name.empty()) {
    txtError_->setText(NO_NAME_TEXT);
  } else if (password.empty()) {
    txtError_->setText(NO_PASSWORD_TEXT);
  } else {
    PublicFunction::sendLogin(*this, name, password);
  }
  if (account_ != nullptr) {
    account_->save(name, password, box_->isSelect(), scope());
  }
}

void LoginView::Dispose() {
  if (box_) {
    box_->dispose();
  }
  AbstractWindowsView::Dispose();
}

}  // namespace application
