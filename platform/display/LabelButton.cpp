/*
 * Draws a button as a rectangle in its own graphics plus one child node for the label. A change of
 * label, size or colour leads to one full redraw, which drops the old label node and asks a
 * factory shared by all buttons for a new one. A button that no shared_ptr holds yet gets its
 * rectangle only.
 */
#include "platform/display/LabelButton.h"

namespace platform {

namespace {
LabelButton::LabelFactory& labelFactory() {
  static LabelButton::LabelFactory factory;
  return factory;
}
}  // namespace

// Buttons already made keep their present label view until their next rebuild().
void LabelButton::setLabelFactory(LabelFactory factory) { labelFactory() = std::move(factory); }

std::shared_ptr<LabelButton> LabelButton::create(std::string label, double width, double height) {
  auto b = std::make_shared<LabelButton>(std::move(label), width, height);
  b->rebuild();
  return b;
}

LabelButton::LabelButton(std::string label, double width, double height)
    : label_(std::move(label)), width_(width), height_(height) {
  setMouseChildren(false);
  setHandCursor(true);
  rebuild();
}

void LabelButton::setLabel(std::string label) {
  // An unchanged label keeps the view it has.
  if (label == label_) return;
  label_ = std::move(label);
  rebuild();
}

void LabelButton::setSize(double width, double height) {
  width_ = width;
  height_ = height;
  rebuild();
}

void LabelButton::setColors(std::uint32_t fill, std::uint32_t outline) {
  fill_ = fill;
  outline_ = outline;
  rebuild();
}

void LabelButton::rebuild() {
  graphics().clear();
  graphics().fillRect({0, 0, width_, height_}, fill_);
  graphics().outlineRect({0, 0, width_, height_}, outline_);
  if (labelView_) {
    removeChild(labelView_);
    labelView_.reset();
  }
  // The constructor draws the rectangle only; create() adds the label view once shared_from_this() works.
  if (weak_from_this().expired()) return;
  if (auto& make = labelFactory()) labelView_ = make(label_, width_, height_);
  if (labelView_) addChild(labelView_);
}

}  // namespace platform
