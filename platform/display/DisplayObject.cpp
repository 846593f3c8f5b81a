/*
 * Gives a node of the display tree its placement, visibility, masking, hit testing, drawing and
 * change tracking. Setters ignore values that change nothing; otherwise they flag the node and its
 * ancestors, up to the first that is not drawn, so a later walk can find the changes without
 * visiting everything. Coordinates go outwards by chaining local transforms and inwards by
 * inverting them. Masks act as rectangles and are linked both ways: the masked node owns mask_,
 * and the mask points back weakly through maskOf_.
 */
#include "platform/display/DisplayObject.h"

#include <atomic>

#include <cmath>

#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EnterFrameTicker.h"
#include "platform/display/RenderContext.h"

namespace platform {

namespace {

bool usable(double v) { return std::isfinite(v); }

// A negative scale swaps the two corners, so min and abs restore a proper rectangle.
Rect inverseRect(const Transform& t, const Rect& r) {
  if (!t.invertible()) return {};
  Point a = t.applyInverse({r.x, r.y}), b = t.applyInverse({r.right(), r.bottom()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

const DisplayObject* rootOf(const DisplayObject* n) {
  while (auto p = n->parent()) n = p.get();
  return n;
}

}  // namespace

namespace {
// Relaxed order is enough for a plain count that guards no other data.
std::atomic<std::size_t> liveObjects{0};
}  // namespace

DisplayObject::DisplayObject() { liveObjects.fetch_add(1, std::memory_order_relaxed); }
DisplayObject::~DisplayObject() {
  // Leaves by raw pointer, as no shared_ptr to this node can be obtained any more during
  // destruction.
  if (joinedEnterFrame_) EnterFrameTicker::leave(this);
  liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

std::size_t DisplayObject::liveCount() { return liveObjects.load(std::memory_order_relaxed); }

void DisplayObject::assign(double& field, double v) {
  // A non-finite value would poison every bounds and hit computation above the node; keep the old one.
  if (v == field || !usable(v)) return;
  field = v;
  markChanged();
}

void DisplayObject::setX(double v) { assign(x_, v); }

void DisplayObject::setY(double v) { assign(y_, v); }

void DisplayObject::setPosition(double x, double y) {
  setX(x);
  setY(y);
}

void DisplayObject::setScaleX(double v) { assign(scaleX_, v); }

void DisplayObject::setScaleY(double v) { assign(scaleY_, v); }

void DisplayObject::setScale(double v) {
  setScaleX(v);
  setScaleY(v);
}

void DisplayObject::setAlpha(double v) {
  // std::clamp would let a NaN through, so it is refused first.
  if (!usable(v)) return;
  v = std::clamp(v, 0.0, 1.0);
  if (v == alpha_) return;
  // renderTree() skips a node at alpha 0, so reaching or leaving 0 amounts to hiding or showing
  // it.
  changeShown([&] { alpha_ = v; });
}

void DisplayObject::setVisible(bool v) {
  if (v == visible_) return;
  changeShown([&] { visible_ = v; });
}

template <class Change>
void DisplayObject::changeShown(Change change) {
  // The drawn state is compared on both sides of the change. When it flips to hidden,
  // markChanged() would stop at this node, the ancestors would not learn of it and the old picture
  // would stay on screen, so the flags are then raised past the node regardless.
  const bool before = drawnItself();
  change();
  if (drawnItself() == before) {
    markChanged();
    return;
  }
  // Appearing or disappearing shows even though the node is not drawn on one side of it.
  raiseFlags(true, true);
  auto p = parent();
  // Under a hidden ancestor nothing really appeared or vanished, so nobody is told.
  if (stage_ && (!p || p->onScreen())) tellShownRecursive();
}

void DisplayObject::tellShownRecursive() { shownChanged(); }

double DisplayObject::width() const { return localTransform().apply(localBounds()).width; }
double DisplayObject::height() const { return localTransform().apply(localBounds()).height; }

void DisplayObject::setWidth(double w) {
  // Content 50 wide given a width of 100 gets scaleX 2. Without any width no scale could reach the
  // target, so the call does nothing.
  double lw = localBounds().width;
  if (lw <= 0 || !usable(w)) return;
  setScaleX(w / lw);
}

void DisplayObject::setHeight(double h) {
  double lh = localBounds().height;
  if (lh <= 0 || !usable(h)) return;
  setScaleY(h / lh);
}

Transform DisplayObject::transformToRoot() const {
  Transform t = localTransform();
  for (auto p = parent(); p; p = p->parent()) t = t.then(p->localTransform());
  return t;
}

Rect DisplayObject::boundsIn(const DisplayObject* space) const {
  // Going through the root lets `space` be any node of the same tree, not just an ancestor.
  Rect inRoot = transformToRoot().apply(localBounds());
  if (!space) return inRoot;
  return inverseRect(space->transformToRoot(), inRoot);
}

Point DisplayObject::localToGlobal(Point local) const { return transformToRoot().apply(local); }

Point DisplayObject::globalToLocal(Point global) const {
  Transform t = transformToRoot();
  if (!t.invertible()) return {};
  return t.applyInverse(global);
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
  if (mask.get() == this) return;
  if (mask_ == mask) return;
  // A node serving as a mask is not drawn itself, so releasing or taking one changes what is
  // shown.
  if (auto old = mask_) old->changeShown([&] { old->maskOf_.reset(); });
  mask_ = std::move(mask);
  if (auto now = mask_) {
    // A node masks one node at a time.
    if (auto previous = now->maskOf_.lock()) previous->setMask(nullptr);
    // Set last, because the previous owner's setMask(nullptr) resets this same maskOf_.
    // shared_from_this() requires this node to be owned by a shared_ptr.
    now->changeShown([&] { now->maskOf_ = std::static_pointer_cast<DisplayObject>(shared_from_this()); });
  }
  markChanged();
}

std::optional<Rect> DisplayObject::maskRect() const {
  if (!mask_) return std::nullopt;
  // In a shared tree both nodes are compared through the root, so the mask may sit anywhere in it.
  if (rootOf(mask_.get()) == rootOf(this)) return inverseRect(transformToRoot(), mask_->boundsIn(nullptr));
  // A mask outside this tree is placed as if it were a sibling of this node.
  Rect inParent = mask_->localTransform().apply(mask_->localBounds());
  return inverseRect(localTransform(), inParent);
}

bool DisplayObject::inMask(Point local) const {
  if (!mask_) return true;
  return maskRect()->contains(local);
}

std::shared_ptr<EventDispatcher> DisplayObject::bubbleParent() const { return parent_.lock(); }

bool DisplayObject::visibleOnStage() const {
  if (!stage_) return false;
  for (const DisplayObject* n = this; n; n = n->parent().get())
    if (!n->visible_) return false;
  return true;
}

bool DisplayObject::onScreen() const {
  if (!stage_) return false;
  for (const DisplayObject* n = this; n; n = n->parent().get())
    if (!n->drawnItself()) return false;
  return true;
}

void DisplayObject::removeFromParent() {
  if (auto p = parent()) p->removeChild(self());
}

void DisplayObject::markChanged() { raiseFlags(true, drawnItself()); }

void DisplayObject::markChildrenChanged() { raiseFlags(false, drawnItself()); }

namespace {

// A mask inside the node it masks would send the change round for ever.
int maskHops = 0;

void maskChanged(const std::weak_ptr<DisplayObject>& maskOf) {
  if (maskOf.expired()) return;  // the common case, without the cost of a lock
  auto owner = maskOf.lock();
  // Three nested calls may run, at counts 0, 1 and 2; the fourth turns back.
  if (!owner || maskHops > 2) return;
  ++maskHops;
  owner->markChanged();  // its clip moved
  --maskHops;
}

}  // namespace

void DisplayObject::raiseFlags(bool self, bool pastSelf) {
  // No early stop at a node already flagged: each consumer clears only its own flag, so an ancestor may be
  // clear while a descendant is still flagged.
  changed_ = true;
  (self ? damaged_ : damagedBelow_) = true;
  maskChanged(maskOf_);
  if (!pastSelf) return;
  for (auto p = parent(); p; p = p->parent()) {
    p->changed_ = true;
    p->damagedBelow_ = true;
    maskChanged(p->maskOf_);
    // Nothing above an undrawn node changes on screen. When it is shown again, changeShown()
    // raises the flags the ancestors missed.
    if (!p->drawnItself()) break;
  }
}

DisplayObject* DisplayObject::hitTarget(Point p) {
  if (!visible_ || isMask() || !mouseEnabled_ || !isInteractive()) return nullptr;
  Transform t = localTransform();
  if (!t.invertible()) return nullptr;
  Point l = t.applyInverse(p);
  if (!inMask(l)) return nullptr;
  return hitContent(l) ? this : nullptr;
}

// Unlike hitTarget(), this ignores mouseEnabled_ and isInteractive(), and it looks into the
// children. The point is in the parent's space in both.
bool DisplayObject::hitsShape(Point p) const {
  if (!visible_ || isMask()) return false;
  Transform t = localTransform();
  if (!t.invertible()) return false;
  Point l = t.applyInverse(p);
  if (!inMask(l)) return false;
  return hitContent(l) || childrenHitShape(l);
}

bool DisplayObject::hitTestPoint(Point global) const {
  auto p = parent();
  Point inParent = p ? p->globalToLocal(global) : global;
  return hitsShape(inParent);
}

void DisplayObject::renderTree(RenderContext& ctx) {
  if (!visible_ || isMask() || alpha_ <= 0) return;
  // drawnRect_ dates from the last DamageTracker walk, so that walk has to come before a draw with
  // culling on.
  if (ctx.culling && drawnRect_.intersected(ctx.clip()).isEmpty()) return;
  ctx.push(localTransform(), alpha_);
  // Comes after push() because maskRect() is given in this node's local space.
  if (mask_) ctx.clipTo(*maskRect());
  if (!ctx.clippedAway()) {
    if (renderOverride_) {
      renderOverride_->render(*this, ctx);
    } else {
      renderLocal(ctx);
    }
  }
  // Also runs when everything was clipped away, to balance push().
  ctx.pop();
}

void DisplayObject::setRenderOverride(std::shared_ptr<RenderOverride> o) {
  if (o == renderOverride_) return;
  renderOverride_ = std::move(o);
  markChanged();
}

void DisplayObject::dispose() {
  if (disposed_) return;
  // Set before the steps below, so a handler that calls dispose() again returns at once.
  disposed_ = true;
  auto keep = weak_from_this().lock();  // a handler may hold the last reference through its parent
  removeFromParent();
  setMask(nullptr);
  if (auto owner = maskOf_.lock()) owner->setMask(nullptr);
  // Comes last, so the listeners are still in place while the node leaves its parent.
  removeAllEventListeners();
}

void DisplayObject::listenerAdded(const std::string& type) {
  if (type != DisplayEvents::kEnterFrame) return;
  // lock() gives null instead of throwing when no shared_ptr owns the node yet, as in a
  // constructor.
  if (auto me = weak_from_this().lock()) {
    EnterFrameTicker::join(std::static_pointer_cast<DisplayObject>(me));
    joinedEnterFrame_ = true;
  }
}

void DisplayObject::setStageRecursive(Stage* stage, bool tell) {
  // Stored before the call below, so shownChanged() already sees the new stage, or null after
  // leaving.
  stage_ = stage;
  if (tell && drawnItself()) shownChanged();
}

}  // namespace platform
