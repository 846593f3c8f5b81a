#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/BitmapFilter.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/DisplayObject.h"

namespace platform {

class BitmapData;

// Draws a node with filters and a colour transform: its subtree is drawn off screen into a picture (in the
// node's own space, one pixel per unit), filtered on the CPU and kept as a texture until something in the
// subtree changes, so a still filtered node costs one texture copy per frame.
class FilterRendering : public RenderOverride {
 public:
  void setFilters(FilterList filters);
  const FilterList& filters() const { return filters_; }
  void setColorTransform(const ColorTransform& transform);
  const ColorTransform& colorTransform() const { return colorTransform_; }
  bool empty() const { return filters_.empty() && colorTransform_.isIdentity(); }

  void render(DisplayObject& node, RenderContext& ctx) override;
  Rect coverage(const DisplayObject& node) const override;
  // How many times the subtree was drawn and filtered again (a test and benchmark aid).
  std::uint64_t redraws() const { return redraws_; }

 private:
  void redraw(DisplayObject& node);

  FilterList filters_;
  ColorTransform colorTransform_;
  std::shared_ptr<BitmapData> picture_;
  Rect pictureRect_;
  bool valid_ = false;
  std::uint64_t redraws_ = 0;
};

// Filters and colour transforms of any node, set and removed at run time (an empty list or the identity
// transform removes them).
void setFilters(DisplayObject& node, FilterList filters);
FilterList filters(const DisplayObject& node);
void setColorTransform(DisplayObject& node, const ColorTransform& transform);
ColorTransform colorTransform(const DisplayObject& node);

}  // namespace platform
