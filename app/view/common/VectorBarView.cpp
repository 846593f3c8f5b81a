/*
 * Lays out a scroll bar from a track and three buttons and turns presses on them into a thumb
 * position, which changed() reports as a fraction of the travel. init() measures the art first,
 * because the travel, the thumb's top and the layout depend on the button heights. Input that sets
 * the thumb directly goes through placeThumb(), which clamps it, while a drag is bounded by its
 * own rectangle. A drag or a held arrow lives in held_, and release() ends the previous one before
 * the next begins.
 */
#include "app/view/common/VectorBarView.h"

#include <algorithm>

#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/view/common/BaseVectorButton.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Drag.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace app {

std::shared_ptr<VectorBarView> VectorBarView::create(platform::Scope& owner, platform::Loop& loop, double height,
                                                     double headH, const std::string& linePrevStr) {
  auto bar = std::make_shared<VectorBarView>(owner, loop, height, headH);
  bar->init(linePrevStr);
  return bar;
}

VectorBarView::VectorBarView(platform::Scope& owner, platform::Loop& loop, double height, double headH)
    : ScopedView(owner), loop_(loop), height_(height), headH_(headH) {}

void VectorBarView::init(const std::string& linePrevStr) {
  up_ = BaseVectorButton::create(scope(), linePrevStr + "_barUpBtn");
  down_ = BaseVectorButton::create(scope(), linePrevStr + "_barDownBtn");
  thumb_ = BaseVectorButton::create(scope(), linePrevStr + "_barCenterBtn");
  _barW = up_->width();
  // Missing art leaves no travel rather than a negative one.
  _canScrollH = std::max(0.0, height_ + headH_ - up_->height() - down_->height() - thumb_->height());

  track_ = std::make_shared<platform::Sprite>();
  track_->setName("track");
  // Filled with alpha 0, so the track is not seen but still has an area that takes presses.
  track_->graphics().fillRect({0, 0, _barW, std::max(0.0, height_ - headH_)}, 0x4E1826, 0);
  addChild(track_);
  for (const auto& button : {up_, down_, thumb_}) {
    button->setHandCursor(false);
    addChild(button);
  }
  up_->setPosition(0, -headH_);
  thumb_->setPosition(0, thumbTop());
  // With height 200, headH 10, arrows 20 high and a thumb of 30, the travel is 200 + 10 - 20 - 20
  // - 30 = 140. The thumb's top then runs from 10 to 150, and at 150 its lower edge (180) meets
  // this button.
  down_->setPosition(0, height_ - down_->height());

  listenTo(track_, platform::PointerEvent::kDown, this, &VectorBarView::onTrackDown);
  listenTo(thumb_, platform::PointerEvent::kDown, this, &VectorBarView::onThumbDown);
  listenTo(up_, platform::PointerEvent::kDown, [this](platform::Event&) { onArrowDown(-1); });
  listenTo(down_, platform::PointerEvent::kDown, [this](platform::Event&) { onArrowDown(1); });
}

double VectorBarView::thumbTop() const { return up_->y() + up_->height(); }

double VectorBarView::thumbY() const { return thumb_->y(); }

void VectorBarView::Update(double percent, double /*lineShare*/, double /*textHeight*/) {
  if (isDisposed()) {
    return;
  }
  // Takes 0 to 100, while BAR_CHANGE carries 0 to 1. No event is raised here, so an owner that
  // answers BAR_CHANGE by calling Update() does not start a loop.
  placeThumb(thumbTop() + _canScrollH * percent / 100);
}

void VectorBarView::placeThumb(double y) { thumb_->setY(std::clamp(y, thumbTop(), thumbTop() + _canScrollH)); }

void VectorBarView::changed() {
  // Without travel the division would be by zero, so the place is reported as 0.
  const double per = _canScrollH > 0 ? (thumb_->y() - thumbTop()) / _canScrollH : 0;
  raise(*this, Events::BAR_CHANGE, BarChangeData{std::clamp(per, 0.0, 1.0)}, false);
}

void VectorBarView::onTrackDown(platform::Event& event) {
  // The thumb's top edge, not its middle, goes to the pressed point.
  placeThumb(static_cast<platform::PointerEvent&>(event).local(*this).y);
  changed();
}

void VectorBarView::onThumbDown(platform::Event&) {
  release();
  held_ = std::make_unique<platform::Scope>(scope());
  // The rectangle has no width, so the drag can move the thumb only up and down, within its
  // travel.
  platform::Drag::start(thumb_, platform::Rect{0, thumbTop(), 0, _canScrollH});
  // The drag moves the thumb without going through placeThumb(), so its place is read and reported
  // on every frame of the hold.
  held_->listen(self(), platform::DisplayEvents::kEnterFrame, [this](platform::Event&) { changed(); });
  if (stage() != nullptr) {
    // Heard on the stage, because the pointer may be let go away from the thumb.
    held_->listen(stage()->self(), platform::PointerEvent::kUp, [this](platform::Event&) {
      changed();
      release();
    });
  }
}

void VectorBarView::onArrowDown(double direction) {
  release();
  step(direction);
  held_ = std::make_unique<platform::Scope>(scope());
  const auto& arrow = direction < 0 ? up_ : down_;
  // The first step has already been made, so a short press moves the thumb 12 px and no more. Both
  // the delay and the frame listener belong to held_ and end with it.
  held_->callLater(loop_, REPEAT_DELAY_MS, [this, direction] {
    held_->listen(self(), platform::DisplayEvents::kEnterFrame,
                  [this, direction](platform::Event&) { step(direction); });
  });
  held_->listen(arrow, platform::PointerEvent::kOut, [this](platform::Event&) { release(); });
  if (stage() != nullptr) {
    held_->listen(stage()->self(), platform::PointerEvent::kUp, [this](platform::Event&) { release(); });
  }
}

void VectorBarView::step(double direction) {
  placeThumb(thumb_->y() + direction * STEP_DIS);
  changed();
}

void VectorBarView::release() {
  if (held_) {
    // Only the thumb's own drag is stopped; one that belongs to another object goes on.
    if (platform::Drag::current() == thumb_) {
      platform::Drag::stop();
    }
    // May run inside one of its own listeners: the scope ends them, the memory goes with the next hold.
    held_->dispose();
  }
}

void VectorBarView::dispose() {
  if (!beginDispose()) {
    return;
  }
  // Comes before the buttons are disposed, as release() still compares the current drag with the
  // thumb.
  release();
  for (const auto& button : {up_, down_, thumb_}) {
    if (button) {
      button->dispose();
    }
  }
  removeChildren();
  ScopedView::dispose();
}

}  // namespace app
