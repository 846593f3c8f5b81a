/*
 * Walks the display tree to find which device rectangles must be drawn again. collect() sends
 * visit() down from the stage, adds the damage the stage had pending and clips the result to the
 * device. visit() returns the rectangle a subtree covers, which the parent unites with its own,
 * and stores it in drawnRect_ so the next walk knows where the node was.
 */
#include "platform/display/DamageTracker.h"

#include <cmath>

#include "platform/display/DamageRegion.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

// Out to whole pixels and one more: the renderer truncates fractional edges and smooth scaling reaches a
// pixel beyond them.
Rect outward(const Rect& r) {
  if (r.isEmpty()) return {};
  const double l = std::floor(r.x) - 1, t = std::floor(r.y) - 1;
  return {l, t, std::ceil(r.right()) + 1 - l, std::ceil(r.bottom()) + 1 - t};
}

}  // namespace

void DamageTracker::collect(Stage& stage, const Transform& base, const Rect& clip, bool whole, DamageRegion& out) {
  visit(stage, base, clip, whole, out);
  for (const Rect& r : stage.pendingDamage_.rects()) out.add(r);
  stage.pendingDamage_.clear();
  // The walk above is still needed in this case: it refreshes the stored rectangles and lowers the
  // flags.
  if (whole) {
    out.clear();
    out.add(clip);
  }
  out.clipTo(clip);
}

Rect DamageTracker::visit(DisplayObject& n, const Transform& parent, const Rect& clip, bool forced, DamageRegion& out) {
  // A filtered node draws its subtree as one picture: a change anywhere inside changes all of it.
  const bool asOne = n.renderOverride_ != nullptr;
  const bool self = n.damaged_ || (asOne && n.damagedBelow_);
  if (!forced && !self && !n.damagedBelow_) return n.drawnRect_;
  const Rect was = n.drawnRect_;
  Rect now;
  if (n.drawnItself()) {
    const Transform t = n.localTransform().then(parent);
    Rect c = clip;
    // The mask rectangle is in the node's local space, so the node's own transform takes it to the
    // device.
    if (n.mask_) c = c.intersected(RenderContext::snap(t.apply(*n.maskRect())));
    if (!c.isEmpty()) {
      Rect covered;
      if (asOne) {
        covered = t.apply(n.renderOverride_->coverage(n));
      } else {
        covered = t.apply(n.contentBounds());
        if (auto* box = dynamic_cast<DisplayObjectContainer*>(&n)) {
          const auto& children = box->children();
          for (std::size_t i = 0; i < children.size(); ++i)
            covered = covered.united(visit(*children[i], t, c, forced || self, out));
        }
      }
      now = outward(covered).intersected(c);
      if (now.isEmpty()) now = {};
    }
  }
  // A forced node reports nothing: the old and new rectangles of the changed ancestor already
  // cover it, or the whole clip is drawn anyway.
  if (self && !forced) {
    out.add(was);
    out.add(now);
  }
  // A node that is not drawn gets here as well and stores an empty rectangle.
  n.drawnRect_ = now;
  n.damaged_ = false;
  n.damagedBelow_ = false;
  return now;
}

}  // namespace platform
