/*
 * Draws a tick box from the frames of an art symbol and reports presses. A press changes nothing
 * here: the box raises its event and leaves it to the listener to call setIsSelect. Hover frames
 * apply only while unticked, so they do not replace the tick. Use create, because the constructor
 * alone neither adds the art nor listens.
 */
#include "application/view/login/CheckBox.h"

#include "app/event/Raise.h"
#include "app/view/common/ArtParts.h"
#include "application/model/single/LibData.h"
#include "platform/display/PointerEvent.h"

namespace application {

std::shared_ptr<CheckBox> CheckBox::create(const std::string& linkName) {
  auto box = std::make_shared<CheckBox>(linkName);
  box->listenToPointer();
  return box;
}

CheckBox::CheckBox(const std::string& linkName) : art_(_lib->getClass(linkName)) {
  setMouseChildren(false);
  setHandCursor(true);
  showFrame(1);
}

CheckBox::~CheckBox() = default;

void CheckBox::listenToPointer() {
  addChild(art_);
  const auto me = std::static_pointer_cast<platform::EventDispatcher>(self());
  scope_.listen(me, platform::PointerEvent::kOver, [this](platform::Event&) {
    if (!isSelect_) showFrame(2);
  });
  scope_.listen(me, platform::PointerEvent::kOut, [this](platform::Event&) {
    if (!isSelect_) showFrame(1);
  });
  scope_.listen(me, platform::PointerEvent::kDown,
                [this](platform::Event&) { app::raise(*this, BOX_CHECK, {}, false); });
}

void CheckBox::setIsSelect(bool ticked) {
  isSelect_ = ticked;
  // Unticking shows frame 1 even under the pointer; frame 2 returns with the next over event.
  showFrame(ticked ? 4 : 1);
}

void CheckBox::showFrame(int frame) { app::ArtParts::gotoAndStop(art_.get(), frame); }

void CheckBox::dispose() {
  scope_.dispose();
  removeChildren();
  GetSingleClassSprite::dispose();
}

}  // namespace application
