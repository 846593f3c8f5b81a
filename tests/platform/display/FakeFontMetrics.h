#pragma once

#include "platform/display/FontMetrics.h"
#include "platform/display/LineBreak.h"

namespace testsupport {

// Fixed widths: a CJK character is `size` wide, anything else half of it; bold adds one pixel.
class FakeFontMetrics : public platform::FontMetrics {
 public:
  int advance(char32_t c, const platform::TextFormat& f) const override {
    return (platform::isCjk(c) ? f.size : f.size / 2) + (f.bold ? 1 : 0);
  }
  platform::LineMetrics lineMetrics(const platform::TextFormat& f) const override {
    return {f.size - f.size / 6, f.size / 6};
  }
};

}  // namespace testsupport
