#pragma once

#include <cstddef>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

// The device pixels to draw again: a few rectangles on whole pixels. One that lies over or close to another
// is merged with it when the two together cost little more than apart; past kMaxRects the region becomes one
// bounding rectangle. Rectangles may still overlap: drawing a pixel twice gives the same picture.
class DamageRegion {
 public:
  static constexpr std::size_t kMaxRects = 8;

  DamageRegion() { rects_.reserve(kMaxRects + 1); }

  // Rounded out to whole pixels; empty rectangles are ignored.
  void add(const Rect& r);
  void clear() { rects_.clear(); }
  bool empty() const { return rects_.empty(); }
  const std::vector<Rect>& rects() const { return rects_; }
  Rect bounds() const;
  // Pixels covered, counting overlaps twice.
  double area() const;
  // Only what lies inside `r` is kept.
  void clipTo(const Rect& r);

 private:
  std::vector<Rect> rects_;
};

}  // namespace platform
