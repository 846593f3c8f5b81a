/*
 * Wires the bug-report button and the two music buttons found inside the supplied art. A click on
 * the first raises an event, while the other two go through switchMusic, which writes the shared
 * game settings and then swaps the buttons. Without art the group stays empty, and a button
 * missing from the art is skipped.
 */
#include "app/view/fight/SetBtnGroup.h"

#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/model/single/GameSetData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicFunction.h"
#include "platform/display/PointerEvent.h"

namespace app {

std::shared_ptr<SetBtnGroup> SetBtnGroup::create(platform::Scope& owner, std::shared_ptr<platform::DisplayObject> art) {
  auto group = std::make_shared<SetBtnGroup>(owner, std::move(art));
  group->init();
  return group;
}

SetBtnGroup::SetBtnGroup(platform::Scope& owner, std::shared_ptr<platform::DisplayObject> art)
    : ScopedView(owner), art_(std::move(art)) {
  setName("setBtnGroup");
}

void SetBtnGroup::init() {
  if (!art_) {
    return;
  }
  // The group takes over the art's offset and the art is zeroed, or the offset would count twice:
  // art at (300, 40) puts the group there and the art at (0, 0) inside it.
  setPosition(art_->x(), art_->y());
  art_->setPosition(0, 0);
  addChild(art_);
  btnBug_ = ArtParts::part(art_, "btnBug");
  btnMusicOpen_ = ArtParts::part(art_, "btnMusicOpen");
  btnMusicClose_ = ArtParts::part(art_, "btnMusicClose");
  if (btnBug_) {
    listenTo(btnBug_, platform::PointerEvent::kClick, [this](platform::Event&) {
      if (!isDisposed()) {
        raise(*this, Events::ADMIT_BUG);
      }
    });
  }
  if (btnMusicOpen_) {
    btnMusicOpen_->setVisible(true);
    listenTo(btnMusicOpen_, platform::PointerEvent::kClick, [this](platform::Event&) { switchMusic(false); });
  }
  if (btnMusicClose_) {
    btnMusicClose_->setVisible(false);
    listenTo(btnMusicClose_, platform::PointerEvent::kClick, [this](platform::Event&) { switchMusic(true); });
  }
}

void SetBtnGroup::switchMusic(bool isOpen) {
  if (isDisposed()) {
    return;
  }
  _gameSetData->_isOpenMusic = isOpen;
  _gameSetData->_isOpenSound = isOpen;
  // Each button shows the current state, so clicking the open one switches sound off.
  if (btnMusicOpen_) {
    btnMusicOpen_->setVisible(isOpen);
  }
  if (btnMusicClose_) {
    btnMusicClose_->setVisible(!isOpen);
  }
}

void SetBtnGroup::dispose() {
  if (!beginDispose()) {
    return;
  }
  btnBug_.reset();
  btnMusicOpen_.reset();
  btnMusicClose_.reset();
  PublicFunction::ClearContain(this);
  art_.reset();
  ScopedView::dispose();
}

}  // namespace app
