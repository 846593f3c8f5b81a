#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace packer {

// A PNG made from a drawing, at one PNG pixel per logical pixel.
struct Raster {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> png;
};

// Renders SVG text with librsvg onto a transparent cairo surface of the drawing's own size
// (its width and height attributes). Text in the drawing is shaped by pango through fontconfig.
class SvgRasterizer {
 public:
  // Throws std::runtime_error with `what` in the message when the SVG cannot be read or has no size.
  Raster render(std::string_view svg, const std::string& what) const;
};

// Encodes an ARGB32 cairo surface as PNG (cairo's writer).
std::vector<unsigned char> encodeSurfacePng(void* cairoSurface);

}  // namespace packer
