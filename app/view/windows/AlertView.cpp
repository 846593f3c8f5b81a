/*
 * Shows a text in a window and asks to close when OK is clicked. create() builds the window first,
 * since showText() fills and places the parts that GetName() has looked up in the art. Subclasses
 * change the text's conversion, the button layout or the answer to OK by overriding the virtual
 * methods.
 */
#include "app/view/windows/AlertView.h"

#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/common/RichTextSwitch.h"
#include "app/view/windows/AlertFallbackArt.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFormat.h"

namespace app {

std::shared_ptr<AlertView> AlertView::create(platform::Scope& owner, const std::string& text) {
  auto alert = std::make_shared<AlertView>(owner);
  alert->build();
  alert->showText(text);
  return alert;
}

AlertView::AlertView(platform::Scope& owner) : AbstractWindowsView(owner, false, true, true, true) {}

std::string AlertView::displayText(const std::string& text) { return PublicFunction::switchRichText(text); }

void AlertView::InitView() {
  AbstractWindowsView::InitView();
  art_ = addArt(ART);
  // Without its art (the package that failed to load holds it) the alert is drawn in code.
  if (!art_) {
    art_ = AlertFallbackArt::make();
    addChild(art_);
  }
}

void AlertView::GetName() {
  alertTxt_ = ArtParts::textPart(art_, "alert_txt");
  btnOk_ = ArtParts::part(art_, "btnOk");
  btnCancel_ = ArtParts::part(art_, "btnCancel");
  // An art without this part leaves dragArea as it was.
  if (auto bg = ArtParts::part(art_, "alertBg")) {
    dragArea = std::move(bg);
  }
}

void AlertView::InitListen() {
  AbstractWindowsView::InitListen();
  listen(btnOk_, platform::PointerEvent::kClick, [this](platform::Event&) { onOk(); });
}

void AlertView::showText(const std::string& text) {
  text_ = text;
  if (alertTxt_) {
    alertTxt_->setSelectable(false);
    alertTxt_->setAutoSize(platform::TextAutoSize::Left);
    alertTxt_->setHtmlText(shownText(text));
    // Runs after the mark-up is set, because the sizes to be limited come from that mark-up.
    alertTxt_->restyleText(
        [](platform::TextFormat& format) { RichTextSwitch::restrictFormat(format, MIN_FONT_SIZE, MAX_FONT_SIZE); });
    // A server's text can be of any length: what would run into the OK button is cut off.
    const double room = btnOk_ ? btnOk_->y() - TEXT_GAP - alertTxt_->y() : MAX_TEXT_HEIGHT;
    // With the fallback art the room is 266 - 8 - 92 = 166, so a field grown to 200 is cut to 166.
    // Auto-sizing goes off first, or the field would fit itself to its text again.
    if (room > 0 && alertTxt_->fieldHeight() > room) {
      alertTxt_->setAutoSize(platform::TextAutoSize::None);
      alertTxt_->setSize(alertTxt_->fieldWidth(), room);
    }
  }
  if (btnCancel_) {
    btnCancel_->setVisible(false);
  }
  if (btnOk_) {
    // A 180 wide button in a 640 wide window goes to x = 230. AskView runs this method first, then
    // moves both buttons and shows Cancel again.
    btnOk_->setX((width() - btnOk_->width()) / 2);
  }
}

void AlertView::onOk() { SendCloseHandle(); }

void AlertView::Dispose() {
  art_.reset();
  alertTxt_.reset();
  btnOk_.reset();
  btnCancel_.reset();
  AbstractWindowsView::Dispose();
}

}  // namespace app
