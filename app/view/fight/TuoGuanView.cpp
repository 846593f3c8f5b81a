/*
 * Covers the 1920 by 1080 table with a dimmed layer and stacks the art and a cancel button on it.
 * A click on the button runs cancel, which changes the shared fight data and then tells the table
 * through an event.
 */
#include "app/view/fight/TuoGuanView.h"

#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/model/single/FightData.h"
#include "app/model/single/LibData.h"
#include "app/view/common/BaseVectorButton.h"
#include "app/view/common/PublicFunction.h"
#include "platform/display/PointerEvent.h"

namespace app {

std::shared_ptr<TuoGuanView> TuoGuanView::create(platform::Scope& owner) {
  auto view = std::make_shared<TuoGuanView>(owner);
  view->init();
  return view;
}

TuoGuanView::TuoGuanView(platform::Scope& owner) : ScopedView(owner) { setName("tuoGuanView"); }

void TuoGuanView::init() {
  graphics().fillRect({0, 0, 1920, 1080}, 0x000000, 0.5);
  art_ = _lib->getClass("tuoGuan");
  // Bottom edge of the art; if the art is missing, the button stands at 200 + 10 = 210.
  double below = 200;
  if (art_) {
    // Centred, then moved 30 left: a width of 600 gives x = 630.
    art_->setPosition((1920 - art_->width()) / 2 - 30, 200);
    addChild(art_);
    below = art_->y() + art_->height();
  }
  cancelBtn_ = BaseVectorButton::create(scope(), "cancelTGBtn");
  cancelBtn_->setPosition((1920 - cancelBtn_->width()) / 2, below + 10);
  addChild(cancelBtn_);
  listenTo(cancelBtn_, platform::PointerEvent::kClick, [this](platform::Event&) { cancel(); });
}

void TuoGuanView::cancel() {
  if (isDisposed()) {
    return;
  }
  // Reset before raising, so handlers of the event already read 0.
  _fightData->_autoNum = 0;
  raise(*this, Events::OPERTE_OUT_CARD, OperateOutCardData{"cancelTuoGuan"});
}

void TuoGuanView::dispose() {
  if (!beginDispose()) {
    return;
  }
  cancelBtn_->dispose();
  PublicFunction::ClearContain(this);
  ScopedView::dispose();
}

}  // namespace app
