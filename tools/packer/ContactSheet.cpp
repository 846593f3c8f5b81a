/*
 * Draws the symbols of several packages onto one cairo image and writes it as a PNG. A first pass
 * over the packages adds up rows to fix the image height, and a second draws a header band and a
 * grid of cells for each. A cell records its symbol before drawing it, because the scale depends
 * on the measured ink. Both passes must round rows in the same way, or cells would fall outside
 * the image.
 */
#include "tools/packer/ContactSheet.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include <cairo.h>

#include "tools/packer/SvgRasterizer.h"
#include "tools/packer/SymbolPainter.h"

namespace packer {

namespace {

// Sizes are in pixels. The art starts 10 in from the cell's left and top edges, which leaves 10 on
// its right and 50 below it for two lines of text.
constexpr int kColumns = 6;
constexpr int kCellW = 300;
constexpr int kCellH = 270;
constexpr int kArtW = 280;
constexpr int kArtH = 210;
constexpr int kHeaderH = 48;

// The clip cuts squares that reach past the area when a side is not a multiple of 10, and the
// restore lifts it again for later drawing.
void checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 10 < h; ++j) {
    for (int i = 0; i * 10 < w; ++i) {
      double v = (i + j) % 2 ? 0.78 : 0.70;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

void label(cairo_t* cr, const std::string& text, double x, double y, double size, double grey, bool bold) {
  cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_set_source_rgb(cr, grey, grey, grey);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

std::string describe(const nlohmann::json& symbol) {
  std::string kind = symbol.value("kind", "");
  if (symbol.contains("frameCount")) {
    kind += ", " + std::to_string(symbol["frameCount"].get<int>()) + " frames";
  }
  return kind;
}

void cell(cairo_t* cr, SymbolPainter& painter, const std::string& name, const nlohmann::json& symbol, double x,
          double y) {
  checker(cr, x + 10, y + 10, kArtW, kArtH);
  // Measure by recording, then replay scaled to fit.
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* rc = cairo_create(recording);
  painter.paint(rc, name);
  cairo_destroy(rc);
  double bx = 0;
  double by = 0;
  double bw = 0;
  double bh = 0;
  cairo_recording_surface_ink_extents(recording, &bx, &by, &bw, &bh);
  // A symbol without ink has empty extents; skipping it avoids a division by zero and leaves the
  // bare checked ground.
  if (bw > 0 && bh > 0) {
    // The 1.0 keeps small symbols at their own size. Ink of 560×210 gets the scale 0.5, becomes
    // 280×105 and is centred with 52.5 above and below.
    double scale = std::min({1.0, kArtW / bw, kArtH / bh});
    cairo_save(cr);
    cairo_rectangle(cr, x + 10, y + 10, kArtW, kArtH);
    cairo_clip(cr);
    cairo_translate(cr, x + 10 + (kArtW - bw * scale) / 2, y + 10 + (kArtH - bh * scale) / 2);
    cairo_scale(cr, scale, scale);
    // Ink may begin away from the origin, even at negative coordinates, so its top left corner is
    // moved to the origin.
    cairo_set_source_surface(cr, recording, -bx, -by);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_destroy(recording);
  label(cr, name, x + 10, y + kArtH + 32, 15, 0.1, true);
  label(cr, describe(symbol) + "  " + std::to_string(static_cast<int>(bw)) + "×" + std::to_string(static_cast<int>(bh)),
        x + 10, y + kArtH + 52, 12, 0.35, false);
}

}  // namespace

void ContactSheet::write(const std::vector<Package>& packages, const std::filesystem::path& out) {
  int rows = 0;
  for (const auto& p : packages) {
    int n = static_cast<int>(p.library.at("symbols").size());
    // Rounds up to whole rows: 7 symbols give (7 + 5) / 6 = 2.
    rows += (n + kColumns - 1) / kColumns;
  }
  const int width = kColumns * kCellW;
  const int height = rows * kCellH + static_cast<int>(packages.size()) * kHeaderH;
  // With no packages the height would be 0, so at least one pixel row is kept.
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, std::max(height, 1));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.96, 0.95, 0.92);
  cairo_paint(cr);
  double y = 0;
  for (const auto& p : packages) {
    cairo_set_source_rgb(cr, 0.25, 0.16, 0.10);
    cairo_rectangle(cr, 0, y, width, kHeaderH);
    cairo_fill(cr);
    label(cr, p.name + "  (" + std::to_string(p.library.at("symbols").size()) + " symbols)", 14, y + 32, 22, 1.0, true);
    y += kHeaderH;
    SymbolPainter painter(p);
    int i = 0;
    for (const auto& [name, symbol] : p.library.at("symbols").items()) {
      cell(cr, painter, name, symbol, (i % kColumns) * kCellW, y + (i / kColumns) * kCellH);
      ++i;
    }
    y += ((i + kColumns - 1) / kColumns) * kCellH;
  }
  cairo_destroy(cr);
  std::vector<unsigned char> png = encodeSurfacePng(sheet);
  cairo_surface_destroy(sheet);
  std::ofstream file(out, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A stream that could not be opened stays in its failed state through the write, so this check
  // covers that case too.
  if (!file) {
    throw std::runtime_error(out.string() + ": cannot write");
  }
}

}  // namespace packer
