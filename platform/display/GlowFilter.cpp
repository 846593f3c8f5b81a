/*
 * Produces a glow by calling the shared shadow code with the last two parameters at 0; margins()
 * and apply() must pass the same values, or the margins would not fit the halo.
 */
#include "platform/display/GlowFilter.h"

#include "platform/display/ShadowCaster.h"

namespace platform {

GlowFilter::GlowFilter(std::uint32_t color, float alpha, float blurX, float blurY, float strength)
    : color_(color), alpha_(alpha), blurX_(blurX), blurY_(blurY), strength_(strength) {}

FilterMargins GlowFilter::margins() const { return shadowMargins({color_, alpha_, blurX_, blurY_, strength_, 0, 0}); }

PixelBuffer GlowFilter::apply(const PixelBuffer& in) const {
  return castShadow(in, {color_, alpha_, blurX_, blurY_, strength_, 0, 0});
}

}  // namespace platform
