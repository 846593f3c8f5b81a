/*
 * Collects a name and a twice-typed password and asks for a new account. The input filter limits
 * the name as it is typed; registPress then checks the entries and either reports the first
 * problem as an alert, or keeps them in ConfigData, shows the busy notice and raises the request
 * for the server. Alert, notice and request all leave as events, so this window does no sending of
 * its own. Closing it by its button leads back to the login window.
 */
#include "application/view/login/RegistView.h"

#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicDisplayUtils.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "platform/codec/Gb2312.h"
#include "platform/codec/Md5.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"
#include "platform/display/TextField.h"

namespace application {

std::shared_ptr<RegistView> RegistView::create(platform::Scope& owner) {
  auto view = std::make_shared<RegistView>(owner);
  view->setWindowName(NAME);
  view->build();
  return view;
}

RegistView::RegistView(platform::Scope& owner) : AbstractWindowsView(owner, true, true, false, true) {}

void RegistView::InitView() {
  AbstractWindowsView::InitView();
  art_ = addArt(ART);
}

void RegistView::GetName() {
  nameTxt_ = app::ArtParts::textPart(art_, "nameTxt");
  pw1Txt_ = app::ArtParts::textPart(art_, "pw1Txt");
  pw2Txt_ = app::ArtParts::textPart(art_, "pw2Txt");
  if (auto bg = app::ArtParts::part(art_, "bg")) {
    dragArea = std::move(bg);
  }
  // The login window's fields use 1 and 2. A missing field takes no number: without nameTxt the
  // passwords get 3 and 4.
  int tab = 3;
  for (const auto& field : {nameTxt_, pw1Txt_, pw2Txt_}) {
    if (!field) {
      continue;
    }
    const bool password = field != nameTxt_;
    // The name keeps its art's length; the passwords take what the login's field takes.
    app::PublicDisplayUtils::SetInputTextAttribute(*field, "a-z0-9_A-Z", password ? PASSWORD_MAX : field->maxChars(),
                                                   password);
    field->setTabIndex(tab++);
  }
}

void RegistView::InitListen() {
  AbstractWindowsView::InitListen();
  listen(nameTxt_, platform::TextEvent::kTextInput, [this](platform::Event& event) { onNameInput(event); });
  listen(app::ArtParts::part(art_, "registBtn"), platform::PointerEvent::kClick,
         [this](platform::Event&) { registPress(); });
  listen(app::ArtParts::part(art_, "closeBtn"), platform::PointerEvent::kClick, [this](platform::Event&) {
    // Keeps the window alive while it closes, raises the event and opens the login.
    const auto keep = self();
    SendCloseHandle();
    app::raise(*this, SHOWLOGIN, WindowTyperData{"login"});
    if (auto open = std::move(showLogin)) {
      open();
    }
  });
  listen(self(), platform::DisplayEvents::kAddedToStage, [this](platform::Event&) {
    if (stage() != nullptr && nameTxt_) stage()->setFocus(nameTxt_);
  });
}

void RegistView::onNameInput(platform::Event& event) {
  // The wire carries the name in GB2312 bytes: the field's length counts those.
  const auto& typed = static_cast<platform::TextEvent&>(event).text();
  const std::size_t limit = nameTxt_->maxChars();
  // With a limit of 20 and 19 bytes in the field, one more letter fits, while an input of two is
  // refused as a whole, not cut. A limit of 0 means no limit.
  if (limit > 0 && platform::gb2312ByteLength(nameTxt_->plainText()) + platform::gb2312ByteLength(typed) > limit) {
    event.preventDefault();
  }
}

void RegistView::registPress() {
  const std::string name = nameTxt_ ? nameTxt_->plainText() : std::string();
  const std::string password = pw1Txt_ ? pw1Txt_->plainText() : std::string();
  const std::string repeated = pw2Txt_ ? pw2Txt_->plainText() : std::string();
  // The first failing test picks the message, so the banned words are searched only once the name
  // and passwords have passed the rest. A name of 3 bytes is too short, 4 is enough; a password
  // needs 6.
  const char* refusal = platform::gb2312ByteLength(name) < 4           ? NAME_SHORT_TEXT
                        : platform::gb2312ByteLength(password) < 6     ? PASSWORD_SHORT_TEXT
                        : password != repeated                         ? PASSWORDS_DIFFER_TEXT
                        : LibData::instance()->banWords().search(name) ? BANNED_TEXT
                                                                       : nullptr;
  if (refusal != nullptr) {
    app::raise(*this, Events::SHOW_GLOBAL_ALERT, app::AlertData{refusal});
    return;
  }
  const auto config = ConfigData::instance();
  // Kept as typed and before the request is raised, so they are in place for whatever handles it.
  config->_registNikeName = name;
  config->_registPassword = password;
  app::raise(*this, Events::SHOW_GLOBAL_BUSY, app::AlertData{BUSY_TEXT});
  using app::SendItem;
  LobbySendRequest request;
  request.type = "login";
  request.command = 1;
  request.subCommand = 2;
  // The items carry values and sizes but no names, so their order is the message layout. The MD5
  // text has 32 hex digits, within the 36 given for it.
  request.sendData = {SendItem::longValue(0),      SendItem::tchar(name, 20),
                      SendItem::tchar("", 20),     SendItem::tchar(platform::md5Hex(password), 36),
                      SendItem::tchar("null", 32), SendItem::longValue(0),
                      SendItem::longValue(0)};
  app::raise(*this, Events::SEND_DATA_HTO_SERVER, std::move(request));
}

}  // namespace application
