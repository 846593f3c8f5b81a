#pragma once

#include <memory>
#include <vector>

#include "platform/display/PixelBuffer.h"

namespace platform {

// How far a filter's result reaches beyond the picture it was given, in pixels.
struct FilterMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A filter over a subtree's rendering. apply() returns a picture grown by margins(), with the input's
// top left at (margins().left, margins().top).
class BitmapFilter {
 public:
  virtual ~BitmapFilter() = default;
  virtual FilterMargins margins() const { return {}; }
  virtual PixelBuffer apply(const PixelBuffer& in) const = 0;
};

using FilterList = std::vector<std::shared_ptr<const BitmapFilter>>;

// Runs the filters in order; originX/originY receive where the result's top left lies relative to
// the input's (zero or negative).
PixelBuffer applyFilters(const FilterList& filters, PixelBuffer image, int& originX, int& originY);

}  // namespace platform
