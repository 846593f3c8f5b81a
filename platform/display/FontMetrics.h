#pragma once

#include "platform/display/TextFormat.h"

namespace platform {

struct LineMetrics {
  int ascent = 0;
  int descent = 0;  // below the baseline, positive
  int height() const { return ascent + descent; }
};

// What line layout needs to know of a font, in pixels. The SDL_ttf font implements it; tests use a
// fake with fixed widths.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual int advance(char32_t c, const TextFormat& format) const = 0;
  virtual LineMetrics lineMetrics(const TextFormat& format) const = 0;
};

}  // namespace platform
