#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

// The display tree has no rotation, so every transform is a scale followed by a translation and every
// bounds computation is plain rectangle arithmetic.

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  // Half-open, so two rectangles that share an edge never both contain a point of it.
  bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  Point centre() const { return {x + width / 2, y + height / 2}; }

  // Union that ignores empty rectangles, so an empty container adds nothing to its parent's bounds.
  Rect united(const Rect& o) const {
    if (o.isEmpty()) return *this;
    if (isEmpty()) return o;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  Rect intersected(const Rect& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Maps a point p of one space to (p * scale + translate) in another.
struct Transform {
  double scaleX = 1;
  double scaleY = 1;
  double tx = 0;
  double ty = 0;

  Point apply(Point p) const { return {p.x * scaleX + tx, p.y * scaleY + ty}; }
  Rect apply(const Rect& r) const {
    Point a = apply(Point{r.x, r.y});
    Point b = apply(Point{r.right(), r.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  // Degenerate (zero-scale) transforms map everything to one point, so their inverse maps to nowhere useful;
  // callers that invert treat zero scale as "nothing is inside".
  bool invertible() const { return scaleX != 0 && scaleY != 0; }
  Point applyInverse(Point p) const { return {(p.x - tx) / scaleX, (p.y - ty) / scaleY}; }
  // First this, then outer.
  Transform then(const Transform& outer) const {
    return {scaleX * outer.scaleX, scaleY * outer.scaleY, tx * outer.scaleX + outer.tx, ty * outer.scaleY + outer.ty};
  }
};

}  // namespace platform
