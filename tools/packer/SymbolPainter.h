#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/packer/Package.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace packer {

// Draws a package's symbols with cairo the way the runtime would show them: placements, visibility,
// opacity, the button's up look and text fields with their first text. Timelines show frame 1, except
// animations (no stop anywhere), which show their middle frame so the sheet catches them in motion.
// Used for the contact sheet, so a person can review all the art at once.
class SymbolPainter {
 public:
  explicit SymbolPainter(const Package& package);
  ~SymbolPainter();
  SymbolPainter(const SymbolPainter&) = delete;
  SymbolPainter& operator=(const SymbolPainter&) = delete;

  void paint(cairo_t* cr, const std::string& symbol);

 private:
  void paintSymbol(cairo_t* cr, const nlohmann::json& symbol, int frame, double alpha, int depth);
  void paintChildren(cairo_t* cr, const nlohmann::json& list, int frame, double alpha, int depth);
  void paintText(cairo_t* cr, const nlohmann::json& field, double alpha);
  void paintImage(cairo_t* cr, const std::string& key, double x, double y, double alpha);
  cairo_surface_t* surface(const std::string& key);

  const Package& package_;
  std::map<std::string, cairo_surface_t*> surfaces_;
};

}  // namespace packer
