/*
 * Caches a node's filtered picture and draws that in place of its subtree. The free functions find
 * or create the FilterRendering installed as the node's render override, change its settings and
 * mark the node changed; render() then rebuilds the picture if needed and draws it. An override of
 * another kind is left in place, and the request is dropped with a log message.
 */
#include "platform/display/FilterRendering.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/RenderContext.h"

namespace platform {

void FilterRendering::setFilters(FilterList filters) {
  filters_ = std::move(filters);
  valid_ = false;
}

void FilterRendering::setColorTransform(const ColorTransform& transform) {
  colorTransform_ = transform;
  valid_ = false;
}

void FilterRendering::render(DisplayObject& node, RenderContext& ctx) {
  // The node's change flag has to be read before it is cleared below, or a change in the subtree
  // would leave a stale picture on screen.
  if (!valid_ || node.hasChanged()) redraw(node);
  node.clearChanged();
  if (!picture_ || picture_->empty()) return;
  // The picture is in the node's units; a scaled screen gets it smoothed rather than jagged.
  const bool smoothing = ctx.smoothing;
  const Transform& t = ctx.transform();
  // The context is shared with whatever is drawn next, so the caller's smoothing setting is put
  // back after the draw.
  ctx.smoothing = smoothing || t.scaleX != 1 || t.scaleY != 1;
  picture_->draw(ctx, pictureRect_);
  ctx.smoothing = smoothing;
}

Rect FilterRendering::coverage(const DisplayObject& node) const {
  // The picture redraw() makes: the subtree's bounds on whole units, grown by every filter's margins.
  const Rect bounds = node.localBounds();
  if (bounds.isEmpty()) return {};
  const double x0 = std::floor(bounds.x), y0 = std::floor(bounds.y);
  FilterMargins m;
  for (const auto& f : filters_) {
    if (!f) continue;
    const FilterMargins fm = f->margins();
    m.left += fm.left;
    m.top += fm.top;
    m.right += fm.right;
    m.bottom += fm.bottom;
  }
  // For example, x from 2.3 to 7.7 becomes 2 to 8; margins of 3 left and 4 right then give x = -1
  // and width 6 + 3 + 4 = 13.
  return {x0 - m.left, y0 - m.top, std::ceil(bounds.right()) - x0 + m.left + m.right,
          std::ceil(bounds.bottom()) - y0 + m.top + m.bottom};
}

void FilterRendering::redraw(DisplayObject& node) {
  // Set before the early returns, so an empty or failed drawing is remembered too and is not tried
  // again until something changes.
  valid_ = true;
  ++redraws_;
  picture_.reset();
  const Rect bounds = node.localBounds();
  if (bounds.isEmpty()) return;
  const double x0 = std::floor(bounds.x), y0 = std::floor(bounds.y);
  const int w = static_cast<int>(std::ceil(bounds.right()) - x0);
  const int h = static_cast<int>(std::ceil(bounds.bottom()) - y0);
  DrawOptions options;
  // Moves the bounds' whole-unit corner to pixel (0, 0); pictureRect_ adds x0 and y0 back when the
  // picture is placed.
  options.transform = {1, 1, -x0, -y0};
  auto drawn = drawToImage(node, w, h, options);
  if (!drawn || drawn->empty()) return;
  PixelBuffer image;
  image.width = drawn->width();
  image.height = drawn->height();
  image.pixels = drawn->pixels();
  drawn.reset();
  if (!colorTransform_.isIdentity()) colorTransform_.apply(image);
  int ox = 0, oy = 0;
  image = applyFilters(filters_, std::move(image), ox, oy);
  // Filters can change both the size and the origin of the image, so the rectangle uses the
  // filtered size and the offset that applyFilters reports.
  pictureRect_ = {x0 + ox, y0 + oy, static_cast<double>(image.width), static_cast<double>(image.height)};
  picture_ = std::make_shared<BitmapData>(image.width, image.height, std::move(image.pixels));
}

namespace {

// The node's filter rendering; made when `create`, none when the node has another override.
std::shared_ptr<FilterRendering> filterRendering(DisplayObject& node, bool create) {
  const auto& current = node.renderOverride();
  if (auto existing = std::dynamic_pointer_cast<FilterRendering>(current)) return existing;
  if (current) {
    diag("filters not applied to \"" + node.name() + "\": it is drawn by another renderer");
    return nullptr;
  }
  if (!create) return nullptr;
  auto made = std::make_shared<FilterRendering>();
  node.setRenderOverride(made);
  return made;
}

void settle(DisplayObject& node, const std::shared_ptr<FilterRendering>& rendering) {
  // With no filters and an identity transform left, the node goes back to drawing itself. The
  // caller's shared pointer keeps `rendering` alive through this call.
  if (rendering->empty()) node.setRenderOverride(nullptr);
  node.markChanged();
}

}  // namespace

void setFilters(DisplayObject& node, FilterList list) {
  // Clearing the filters of a node that has no rendering must not create one, hence the create
  // flag.
  auto rendering = filterRendering(node, !list.empty());
  if (!rendering) return;
  rendering->setFilters(std::move(list));
  settle(node, rendering);
}

FilterList filters(const DisplayObject& node) {
  auto rendering = std::dynamic_pointer_cast<FilterRendering>(node.renderOverride());
  return rendering ? rendering->filters() : FilterList{};
}

void setColorTransform(DisplayObject& node, const ColorTransform& transform) {
  auto rendering = filterRendering(node, !transform.isIdentity());
  if (!rendering) return;
  rendering->setColorTransform(transform);
  settle(node, rendering);
}

ColorTransform colorTransform(const DisplayObject& node) {
  auto rendering = std::dynamic_pointer_cast<FilterRendering>(node.renderOverride());
  return rendering ? rendering->colorTransform() : ColorTransform{};
}

}  // namespace platform
