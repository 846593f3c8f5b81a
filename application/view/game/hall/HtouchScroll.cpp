/*
 * Moves a strip sideways between two limits. init measures strip and mask, sets the limits start_
 * and end_ and registers the handlers; drags and arrow presses then pass through moveTo, which
 * holds the position within the limits and updates the arrows. init must run again whenever the
 * strip's width changes, since the limits are not measured anywhere else.
 */
#include "application/view/game/hall/HtouchScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PointerEvent.h"

namespace application {

HtouchScroll::HtouchScroll(platform::Scope& owner, std::shared_ptr<platform::DisplayObject> strip,
                           std::shared_ptr<platform::DisplayObject> mask,
                           std::shared_ptr<platform::DisplayObject> leftArrow,
                           std::shared_ptr<platform::DisplayObject> rightArrow)
    : scope_(owner),
      strip_(std::move(strip)),
      mask_(std::move(mask)),
      left_(std::move(leftArrow)),
      right_(std::move(rightArrow)) {
  for (const auto& arrow : {left_, right_}) {
    if (arrow) arrow->setVisible(false);
  }
}

void HtouchScroll::setAutoMask(bool on) {
  if (strip_) strip_->setMask(on ? mask_ : nullptr);
}

void HtouchScroll::init() {
  if (!strip_) {
    return;
  }
  if (mask_) mask_->setMouseEnabled(false);
  if (!origin_) origin_ = strip_->x();
  start_ = *origin_;
  const double maskWidth = mask_ ? mask_->width() : 0;
  scrollable_ = strip_->width() > maskWidth;
  dragging_ = false;
  if (!scrollable_) {
    end_ = start_;
    strip_->setX(start_);
    for (const auto& arrow : {left_, right_}) {
      if (arrow) arrow->setVisible(false);
    }
    return;
  }
  // With start 0, a strip of 900 and a mask of 600, end_ is -300. A first right press moves to
  // -250 and shows both arrows; a second is held at -300 and hides the right one.
  end_ = start_ - strip_->width() + maskWidth;
  listenOnce();
  moveTo(strip_->x());
}

void HtouchScroll::listenOnce() {
  if (listening_) {
    return;
  }
  const auto parent = strip_->parent();
  if (!parent) {
    return;
  }
  listening_ = true;
  scope_.listen(parent, platform::PointerEvent::kDown, this, &HtouchScroll::onPress);
  scope_.listen(parent, platform::PointerEvent::kMove, this, &HtouchScroll::onMove);
  scope_.listen(parent, platform::PointerEvent::kUp, this, &HtouchScroll::onEnd);
  scope_.listen(parent, platform::PointerEvent::kClick, this, &HtouchScroll::onEnd);
  // Leaving the strip's art itself, not passing from one item to the next.
  scope_.listen(parent, platform::PointerEvent::kRollOut, this, &HtouchScroll::onEnd);
  scope_.listen(left_, platform::PointerEvent::kClick, this, &HtouchScroll::onLeft);
  scope_.listen(right_, platform::PointerEvent::kClick, this, &HtouchScroll::onRight);
}

void HtouchScroll::onPress(platform::PointerEvent& event) {
  // Reset even for a strip that cannot scroll, so dragged() does not report an earlier press.
  travel_ = 0;
  if (!scrollable_) {
    return;
  }
  dragging_ = true;
  lastX_ = event.stageX();
}

void HtouchScroll::onMove(platform::PointerEvent& event) {
  if (!dragging_ || !scrollable_) {
    return;
  }
  const double dx = event.stageX() - lastX_;
  lastX_ = event.stageX();
  // Distances add up without sign: 6 right and 6 left make 12, which counts as a drag.
  travel_ += std::abs(dx);
  moveTo(strip_->x() + dx);
}

// travel_ is kept, so a click handler can still ask dragged() after the release.
void HtouchScroll::onEnd(platform::Event&) { dragging_ = false; }

void HtouchScroll::onLeft(platform::Event&) {
  if (scrollable_) moveTo(strip_->x() + moveSetp);
}

void HtouchScroll::onRight(platform::Event&) {
  if (scrollable_) moveTo(strip_->x() - moveSetp);
}

void HtouchScroll::moveTo(double x) {
  // std::clamp needs end_ <= start_; the callers ensure it by moving only a scrollable strip.
  const double limited = std::clamp(x, end_, start_);
  strip_->setX(limited);
  if (left_) left_->setVisible(limited < start_ - ARROW_MARGIN);
  if (right_) right_->setVisible(limited > end_ + ARROW_MARGIN);
}

}  // namespace application
