#pragma once

#include "platform/display/BitmapFilter.h"

namespace platform {

// Per-channel multipliers (1 keeps a channel) and offsets (-255..255) on the 0..255 scale; results are
// clamped to 0..255. Fully transparent pixels stay as they are: an offset colours the picture, not the
// empty space around it.
struct ColorTransform {
  float redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  float redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  bool isIdentity() const;
  void apply(PixelBuffer& image) const;
  bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform
