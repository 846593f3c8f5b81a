/*
 * Shows one text box in a layer handed in from outside. On show() the text is set first, the
 * background is fitted to its measured size, and the position is then worked out from the size of
 * the layer. Without a layer nothing is shown, which is also the state after dispose().
 */
#include "app/view/common/GlobalTipControl.h"

#include "app/model/PublicStaticData.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace app {

GlobalTipControl::GlobalTipControl(std::shared_ptr<platform::DisplayObjectContainer> tipLayer)
    : GlobalTipControl(std::move(tipLayer), nullptr) {}

GlobalTipControl::GlobalTipControl(std::shared_ptr<platform::DisplayObjectContainer> tipLayer,
                                   std::shared_ptr<platform::DisplayObject> background)
    : layer_(std::move(tipLayer)),
      bg_(background ? std::move(background) : std::make_shared<platform::Shape>()),
      text_(platform::TextField::create()) {
  if (!layer_) {
    return;
  }
  // The layer takes no pointer input, so the tip cannot come between the pointer and the object
  // under it.
  layer_->setMouseEnabled(false);
  layer_->setMouseChildren(false);
  text_->setSelectable(false);
  text_->setAutoSize(platform::TextAutoSize::Left);
  text_->setTextColor(0xFFFFFF);
  text_->setPosition(MARGIN_X, MARGIN_Y);
  layer_->addChild(bg_);
  layer_->addChild(text_);
  layer_->setVisible(false);
}

GlobalTipControl::~GlobalTipControl() = default;

void GlobalTipControl::show(const std::string& text, double bgAlpha,
                            const std::shared_ptr<platform::DisplayObject>& target) {
  bgAlpha_ = bgAlpha;
  if (!layer_) {
    return;
  }
  if (text.empty()) {
    layer_->setVisible(false);
    return;
  }
  layer_->setVisible(true);
  text_->setTextColor(0xFFFFFF);
  text_->setHtmlText(text);
  // Measured after the text is set: a text of 100 by 20 gets a box of 112 by 26.
  fitBackground(text_->width() + 2 * MARGIN_X, text_->height() + 2 * MARGIN_Y);
  // Without a target the tip stays where it was last placed.
  if (target) {
    place(*target);
  }
}

void GlobalTipControl::fitBackground(double width, double height) {
  const auto shape = std::dynamic_pointer_cast<platform::Shape>(bg_);
  if (!shape) {
    return;
  }
  const platform::Rect box{0, 0, width, height};
  auto& drawing = shape->graphics();
  drawing.clear();
  drawing.fillRect(box, 0x232C2B, bgAlpha_);
  drawing.outlineRect(box, 0xFFE633);
}

void GlobalTipControl::place(const platform::DisplayObject& target) {
  platform::Point p{target.x(), target.y()};
  if (const auto parent = target.parent()) {
    p = parent->localToGlobal(p);
  }
  const platform::Stage* stage = target.stage() != nullptr ? target.stage() : layer_->stage();
  double x = stage != nullptr ? stage->pointer().x : 0;
  double y = p.y - layer_->height();
  if (x + layer_->width() > PublicStaticData::STAGE_W) {
    x -= layer_->width();
  }
  // No room above: with a target at y 10 and a tip 26 high, y is -16, so the tip goes below, at 10
  // plus the target's height.
  if (y < 0) {
    y = p.y + target.height();
  }
  // The position so far is in stage coordinates, but the layer is placed in those of its parent.
  platform::Point at{x, y};
  if (const auto parent = layer_->parent()) {
    at = parent->globalToLocal(at);
  }
  layer_->setPosition(at.x, at.y);
}

void GlobalTipControl::dispose() {
  if (layer_) {
    layer_->removeChildren();
  }
  layer_.reset();
  GetSingleClassSprite::dispose();
}

}  // namespace app
