/*
 * Records rectangle commands and replays them in order, so later ones paint over earlier ones.
 * Bounds and pointer hits come from the same list, and each real change calls the owner's
 * callback, while empty rectangles and clearing an empty list do not.
 */
#include "platform/display/Graphics.h"

#include <algorithm>

#include "platform/display/RenderContext.h"

namespace platform {

namespace {
double clampAlpha(double a) { return std::clamp(a, 0.0, 1.0); }
}  // namespace

void Graphics::fillRect(const Rect& r, std::uint32_t color, double alpha) {
  if (r.isEmpty()) return;
  commands_.push_back({Command::Kind::Fill, r, color & 0xFFFFFF, clampAlpha(alpha)});
  if (changed_) changed_();
}

void Graphics::outlineRect(const Rect& r, std::uint32_t color, double alpha) {
  if (r.isEmpty()) return;
  commands_.push_back({Command::Kind::Outline, r, color & 0xFFFFFF, clampAlpha(alpha)});
  if (changed_) changed_();
}

void Graphics::clear() {
  if (commands_.empty()) return;
  commands_.clear();
  if (changed_) changed_();
}

Rect Graphics::bounds() const {
  Rect b;
  for (const auto& c : commands_) b = b.united(c.rect);
  return b;
}

bool Graphics::hits(Point local) const {
  // An outline takes the pointer only on its line; a fill over its whole rectangle, whatever its opacity.
  for (const auto& c : commands_) {
    if (!c.rect.contains(local)) continue;
    if (c.kind == Command::Kind::Fill) return true;
    // A 10 by 10 outline at the origin has an inner area from 1 to 9: (0.5, 5) hits and (5, 5)
    // does not. At 2 px wide or less the inner area is empty, so the whole rectangle hits.
    Rect inner{c.rect.x + 1, c.rect.y + 1, c.rect.width - 2, c.rect.height - 2};
    if (!inner.contains(local)) return true;
  }
  return false;
}

void Graphics::render(RenderContext& ctx) const {
  for (const auto& c : commands_) {
    if (c.alpha <= 0) continue;
    if (c.kind == Command::Kind::Fill) {
      ctx.fillRect(c.rect, c.color, c.alpha);
      continue;
    }
    const Rect& r = c.rect;
    // Capped at half the size so that opposite edges never overlap and blend twice: at height 1,
    // both lines are 0.5 thick.
    double t = std::min(1.0, r.height / 2), s = std::min(1.0, r.width / 2);
    ctx.fillRect({r.x, r.y, r.width, t}, c.color, c.alpha);
    ctx.fillRect({r.x, r.bottom() - t, r.width, t}, c.color, c.alpha);
    if (r.height > 2 * t) {
      ctx.fillRect({r.x, r.y + t, s, r.height - 2 * t}, c.color, c.alpha);
      ctx.fillRect({r.right() - s, r.y + t, s, r.height - 2 * t}, c.color, c.alpha);
    }
  }
}

}  // namespace platform
