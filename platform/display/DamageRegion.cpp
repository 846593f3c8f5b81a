#include "platform/display/DamageRegion.h"

#include <cmath>

namespace platform {

namespace {

double areaOf(const Rect& r) { return r.isEmpty() ? 0 : r.width * r.height; }

// Two rectangles are drawn as one when that draws at most this much more than drawing both.
bool worthMerging(const Rect& a, const Rect& b) {
  constexpr double kSlack = 64 * 64;
  return areaOf(a.united(b)) <= (areaOf(a) + areaOf(b)) * 1.25 + kSlack;
}

}  // namespace

void DamageRegion::add(const Rect& in) {
  if (in.isEmpty() || !std::isfinite(in.x) || !std::isfinite(in.y) || !std::isfinite(in.right()) ||
      !std::isfinite(in.bottom()))
    return;
  const double l = std::floor(in.x), t = std::floor(in.y);
  Rect r{l, t, std::ceil(in.right()) - l, std::ceil(in.bottom()) - t};
  // Merging may make r reach others it did not before: go round until it stands alone.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
      if (!worthMerging(rects_[i], r)) continue;
      r = r.united(rects_[i]);
      rects_[i] = rects_.back();
      rects_.pop_back();
      merged = true;
      break;
    }
  }
  rects_.push_back(r);
  if (rects_.size() > kMaxRects) {
    const Rect all = bounds();
    rects_.clear();
    rects_.push_back(all);
  }
}

Rect DamageRegion::bounds() const {
  Rect b;
  for (const auto& r : rects_) b = b.united(r);
  return b;
}

double DamageRegion::area() const {
  double a = 0;
  for (const auto& r : rects_) a += areaOf(r);
  return a;
}

void DamageRegion::clipTo(const Rect& clip) {
  std::size_t kept = 0;
  for (const auto& r : rects_) {
    const Rect inside = r.intersected(clip);
    if (!inside.isEmpty()) rects_[kept++] = inside;
  }
  rects_.resize(kept);
}

}  // namespace platform
