#pragma once

#include <cstdint>

#include "platform/display/BitmapFilter.h"

namespace platform {

// The shared work of glow and drop shadow: the picture's alpha, moved by (dx, dy), box-blurred over
// blurX x blurY pixels (rounded to an odd width), multiplied by strength (capped at opaque) and by
// alpha, in one colour, with the picture drawn over it.
struct ShadowParams {
  std::uint32_t color = 0;  // 0xRRGGBB
  float alpha = 1;
  float blurX = 0;
  float blurY = 0;
  float strength = 1;
  int dx = 0;
  int dy = 0;
};

FilterMargins shadowMargins(const ShadowParams& params);
PixelBuffer castShadow(const PixelBuffer& in, const ShadowParams& params);

}  // namespace platform
