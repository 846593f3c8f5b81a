/*
 * Builds a button from four child lists and switches its looks as pointer events arrive. The three
 * looks are children of which one is visible at a time, while the hit area answers hitTarget.
 * onPointer turns events into the over_ and pressed_ flags, and show turns these into the visible
 * look.
 */
#include "platform/assets/ArtButton.h"

#include "platform/assets/SymbolDef.h"
#include "platform/assets/SymbolFactory.h"
#include "platform/display/PointerEvent.h"

namespace platform {

std::shared_ptr<ArtButton> ArtButton::create(const SymbolContext& context, const SymbolDef& def, int depth) {
  auto b = std::make_shared<ArtButton>();
  const ChildList* lists[3] = {&def.up, &def.over, &def.down};
  for (int i = 0; i < 3; ++i) {
    b->looks_[i] = std::make_shared<Sprite>();
    SymbolFactory::addChildren(*b->looks_[i], context, *lists[i], depth + 1);
    // Matches the initial state_ of Up; show relies on the look of state_ being the visible one.
    b->looks_[i]->setVisible(i == 0);
    b->addChild(b->looks_[i]);
  }
  // Kept off the tree: it is never drawn, only asked whether a point is inside it.
  b->hitArea_ = std::make_shared<Sprite>();
  SymbolFactory::addChildren(*b->hitArea_, context, def.hit, depth + 1);
  b->setMouseChildren(false);
  b->setHandCursor(true);
  for (const std::string* type : {&PointerEvent::kOver, &PointerEvent::kOut, &PointerEvent::kDown, &PointerEvent::kUp})
    b->listen(*type, b.get(), &ArtButton::onPointer);
  return b;
}

void ArtButton::setEnabled(bool enabled) {
  enabled_ = enabled;
  over_ = pressed_ = false;
  show(State::Up);
}

DisplayObject* ArtButton::hitTarget(Point p) {
  if (!enabled_ || !visible() || isMask() || !mouseEnabled()) return nullptr;
  const Transform t = localTransform();
  if (!t.invertible()) return nullptr;
  // The point comes in the parent's coordinates; the mask and the hit area are tested in the
  // button's own.
  const Point l = t.applyInverse(p);
  if (auto clip = maskRect(); clip && !clip->contains(l)) return nullptr;
  return hitArea_->hitsShape(l) ? this : nullptr;
}

void ArtButton::onPointer(Event& e) {
  if (!enabled_) return;
  const std::string& t = e.type();
  if (t == PointerEvent::kOver) {
    over_ = true;
    // The button was released elsewhere, so no up event came here. If it is still held, pressed_
    // stays and the down look returns.
    if (auto* pe = dynamic_cast<PointerEvent*>(&e); pe && !pe->buttonDown()) pressed_ = false;
  } else if (t == PointerEvent::kOut) {
    over_ = false;
  } else if (t == PointerEvent::kDown) {
    over_ = pressed_ = true;
  } else if (t == PointerEvent::kUp) {
    pressed_ = false;
  }
  // Off the button it shows Up even while pressed_ is kept for the pointer's return.
  show(!over_ ? State::Up : pressed_ ? State::Down : State::Over);
}

void ArtButton::show(State state) {
  if (state == state_) return;
  looks_[static_cast<int>(state_)]->setVisible(false);
  state_ = state;
  looks_[static_cast<int>(state_)]->setVisible(true);
}

}  // namespace platform
