#pragma once

#include <cstdint>

#include "platform/display/BitmapFilter.h"
#include "platform/display/ShadowCaster.h"

namespace platform {

// The picture's shadow, `distance` pixels away in direction `angle` (degrees, 0 = right, 90 = down),
// behind it. The offset is rounded to whole pixels.
class DropShadowFilter : public BitmapFilter {
 public:
  DropShadowFilter(float distance, float angleDegrees, std::uint32_t color, float alpha, float blurX, float blurY,
                   float strength);

  FilterMargins margins() const override;
  PixelBuffer apply(const PixelBuffer& in) const override;

 private:
  ShadowParams params_;
};

}  // namespace platform
