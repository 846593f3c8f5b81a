/*
 * Turns SVG text into PNG bytes in memory: librsvg parses and draws it onto a cairo image surface,
 * and cairo's PNG writer streams the result into a vector. The handle, context, surface and GError
 * are C objects without destructors, so each way out of render() has to release what it holds by
 * then.
 */
#include "tools/packer/SvgRasterizer.h"

#include <cmath>
#include <stdexcept>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace packer {

namespace {

// Cairo may deliver the PNG in several pieces, so each is appended; `closure` is the vector passed
// by encodeSurfacePng.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<unsigned char>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<unsigned char> encodeSurfacePng(void* cairoSurface) {
  std::vector<unsigned char> png;
  if (cairo_surface_write_to_png_stream(static_cast<cairo_surface_t*>(cairoSurface), appendBytes, &png) !=
      CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot encode a PNG");
  }
  return png;
}

Raster SvgRasterizer::render(std::string_view svg, const std::string& what) const {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (handle == nullptr) {
    std::string why = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) {
      g_error_free(error);
    }
    throw std::runtime_error(what + ": not a readable SVG: " + why);
  }
  gdouble w = 0;
  gdouble h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0 || w > 8192 || h > 8192) {
    g_object_unref(handle);
    throw std::runtime_error(what + ": the SVG needs a width and a height in pixels (at most 8192)");
  }
  Raster raster;
  // Rounding up keeps a fractional edge from being cut off: 10.2 by 20 gives an 11 by 20 surface,
  // while the viewport stays 10.2 wide, so the drawing is not stretched.
  raster.width = static_cast<int>(std::ceil(w));
  raster.height = static_cast<int>(std::ceil(h));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.width, raster.height);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, w, h};
  gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!ok) {
    std::string why = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) {
      g_error_free(error);
    }
    cairo_surface_destroy(surface);
    throw std::runtime_error(what + ": cannot render: " + why);
  }
  cairo_surface_flush(surface);
  try {
    raster.png = encodeSurfacePng(surface);
  } catch (...) {
    cairo_surface_destroy(surface);
    throw;
  }
  cairo_surface_destroy(surface);
  return raster;
}

}  // namespace packer
