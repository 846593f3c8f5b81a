#pragma once

#include <cstdint>

#include "platform/display/BitmapFilter.h"

namespace platform {

// A halo of one colour around the picture's opaque parts, behind it.
class GlowFilter : public BitmapFilter {
 public:
  GlowFilter(std::uint32_t color, float alpha, float blurX, float blurY, float strength);

  FilterMargins margins() const override;
  PixelBuffer apply(const PixelBuffer& in) const override;

 private:
  std::uint32_t color_;
  float alpha_, blurX_, blurY_, strength_;
};

}  // namespace platform
