/*
 * Draws a symbol by walking the package's JSON library recursively: paint picks the frame,
 * paintSymbol branches on the kind, and paintChildren places each child and calls back into
 * paintSymbol, with images and text as the leaves. Position and scale build up in cairo's matrix,
 * while opacity travels down as a multiplied argument. Decoded images are cached by key, and the
 * package is held by reference, so it must outlive the painter.
 */
#include "tools/packer/SymbolPainter.h"

#include <cstdlib>
#include <sstream>

#include <cairo.h>

namespace packer {

using nlohmann::json;

namespace {

// Read position in PNG bytes that the package owns. Cairo receives it as the opaque closure, and
// it lives only for the one decoding call.
struct PngReader {
  const std::vector<unsigned char>* data;
  size_t pos;
};

cairo_status_t readPng(void* closure, unsigned char* out, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  // Cairo needs exactly the length it asks for, so a short read is an error and not a partial
  // copy: with 10 bytes in all and pos at 8, a request for 4 fails and pos stays 8.
  if (reader->pos + length > reader->data->size()) {
    return CAIRO_STATUS_READ_ERROR;
  }
  std::copy_n(reader->data->begin() + static_cast<long>(reader->pos), length, out);
  reader->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

// The sheet shows mark-up as its plain words.
std::string plainText(const std::string& html) {
  // Entities are kept as written, and a '<' that is never closed drops the rest of the text.
  std::string out;
  bool inTag = false;
  for (char c : html) {
    if (c == '<') {
      inTag = true;
    } else if (c == '>') {
      inTag = false;
    } else if (!inTag) {
      out += c;
    }
  }
  return out;
}

}  // namespace

SymbolPainter::SymbolPainter(const Package& package) : package_(package) {}

// The cache owns its surfaces, which is why copying is disabled: two painters would destroy the
// same ones. Null entries stand for images that could not be loaded.
SymbolPainter::~SymbolPainter() {
  for (auto& [key, s] : surfaces_) {
    if (s != nullptr) {
      cairo_surface_destroy(s);
    }
  }
}

cairo_surface_t* SymbolPainter::surface(const std::string& key) {
  auto found = surfaces_.find(key);
  if (found != surfaces_.end()) {
    return found->second;
  }
  cairo_surface_t* s = nullptr;
  if (const PackedImage* img = package_.image(key)) {
    PngReader reader{&img->png, 0};
    s = cairo_image_surface_create_from_png_stream(readPng, &reader);
    // On failure cairo returns an error surface, not null, so the status has to be checked. It
    // becomes null here, which paintImage skips.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      s = nullptr;
    }
  }
  // Failures are stored too, so a missing or broken image is tried only once.
  surfaces_[key] = s;
  return s;
}

void SymbolPainter::paint(cairo_t* cr, const std::string& symbol) {
  const json& symbols = package_.library.at("symbols");
  if (!symbols.contains(symbol)) {
    return;
  }
  const json& sym = symbols.at(symbol);
  int frame = 1;
  if (sym.value("kind", "") == "timeline" && !sym.contains("stops")) {
    // The middle frame, counted from 1: 12 frames give 6, 13 give 7 and a single frame gives 1.
    frame = (sym.value("frameCount", 1) + 1) / 2;
  }
  paintSymbol(cr, sym, frame, 1.0, 0);
}

void SymbolPainter::paintImage(cairo_t* cr, const std::string& key, double x, double y, double alpha) {
  if (cairo_surface_t* s = surface(key)) {
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint_with_alpha(cr, alpha);
  }
}

// Opacity is handed down to the leaves rather than composited per group: the sheet records onto an
// unbounded surface, where cairo groups have no extent.
void SymbolPainter::paintSymbol(cairo_t* cr, const json& symbol, int frame, double alpha, int depth) {
  // Ends the recursion when a symbol contains itself, directly or through others.
  if (depth > 32) {
    return;
  }
  const std::string kind = symbol.value("kind", "");
  if (kind == "picture" || kind == "bitmap") {
    paintImage(cr, symbol.value("image", ""), symbol.value("x", 0.0), symbol.value("y", 0.0), alpha);
  } else if (kind == "container") {
    paintChildren(cr, symbol.value("children", json::array()), 0, alpha, depth);
  } else if (kind == "timeline" || kind == "frameButton") {
    paintChildren(cr, symbol.value("children", json::array()), frame, alpha, depth);
  } else if (kind == "button") {
    paintChildren(cr, symbol.value("up", json::array()), 0, alpha, depth);
  } else if (kind == "text") {
    paintText(cr, symbol, alpha);
  }
}

// frame 0: a list without a timeline.
void SymbolPainter::paintChildren(cairo_t* cr, const json& list, int frame, double alpha, int depth) {
  const json& symbols = package_.library.at("symbols");
  for (const auto& child : list) {
    // Both ends are inclusive, and a missing "to" means the child stays to the end, because the
    // default is the current frame. A child from 3 to 5 is skipped at frame 6.
    if (frame > 0 && (child.value("from", 1) > frame || child.value("to", frame) < frame)) {
      continue;
    }
    // Keys up to the current frame are laid over a copy of the child in list order, so they must
    // be in ascending frame order for the newest to win. At frame 6, a key at 1 applies and one at
    // 10 does not.
    json at = child;
    for (const auto& key : child.value("keys", json::array())) {
      if (key.value("frame", 0) <= frame) {
        for (const auto& [member, value] : key.items()) {
          at[member] = value;
        }
      }
    }
    if (!at.value("visible", true)) {
      continue;
    }
    const double a = alpha * at.value("alpha", 1.0);
    cairo_save(cr);
    cairo_translate(cr, at.value("x", 0.0), at.value("y", 0.0));
    cairo_scale(cr, at.value("scaleX", 1.0), at.value("scaleY", 1.0));
    // The content is read from the child itself, not from the overlaid copy, so keys can move,
    // scale, fade or hide it but not replace it.
    if (child.contains("image")) {
      paintImage(cr, child["image"], 0, 0, a);
    } else if (child.contains("text")) {
      paintText(cr, child["text"], a);
    } else if (child.contains("symbol") && symbols.contains(child["symbol"].get<std::string>())) {
      const json& inner = symbols.at(child["symbol"].get<std::string>());
      // Nested symbols are drawn at frame 1, animations included; only the symbol given to paint
      // gets a middle frame.
      paintSymbol(cr, inner, 1, a, depth + 1);
    }
    cairo_restore(cr);
  }
}

void SymbolPainter::paintText(cairo_t* cr, const json& field, double alpha) {
  std::string text = field.value("text", "");
  if (field.value("html", false)) {
    text = plainText(text);
  }
  if (field.value("password", false)) {
    text = std::string(text.size(), '*');
  }
  const double size = field.value("size", 12.0);
  const double width = field.value("width", 0.0);
  // The + 1 steps over the '#'. "#FF8000" becomes 0xFF8000, which splits into red 255, green 128
  // and blue 0.
  unsigned colour = static_cast<unsigned>(std::strtoul(field.value("color", "#000000").c_str() + 1, nullptr, 16));
  cairo_save(cr);
  cairo_select_font_face(cr, field.value("font", "WenQuanYi Micro Hei").c_str(), CAIRO_FONT_SLANT_NORMAL,
                         field.value("bold", false) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0,
                        alpha);
  std::istringstream lines(text);
  std::string line;
  int row = 0;
  const std::string align = field.value("align", "left");
  while (std::getline(lines, line)) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, line.c_str(), &ext);
    double x = 2;
    // With width 100 and an advance of 40, centred text starts at 30 and right-aligned text at 58,
    // which keeps the same margin of 2 as on the left.
    if (align == "center") {
      x = (width - ext.x_advance) / 2;
    } else if (align == "right") {
      x = width - 2 - ext.x_advance;
    }
    // Cairo places text by its baseline, not its top. At size 12 the first row sits at 2 + 11.4 =
    // 13.4 and the next one 15 lower.
    cairo_move_to(cr, x, 2 + size * 1.25 * row + size * 0.95);
    cairo_show_text(cr, line.c_str());
    ++row;
  }
  cairo_restore(cr);
}

}  // namespace packer
