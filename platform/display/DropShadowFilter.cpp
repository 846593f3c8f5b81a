/*
 * Turns a shadow's distance and angle into whole-pixel offsets once, then hands the same
 * parameters to the margin and drawing functions, so both work from one shadow.
 */
#include "platform/display/DropShadowFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

DropShadowFilter::DropShadowFilter(float distance, float angleDegrees, std::uint32_t color, float alpha, float blurX,
                                   float blurY, float strength) {
  // A NaN or infinite angle counts as 0, since rounding such a value to an integer has no defined
  // result.
  const double radians = std::isfinite(angleDegrees) ? angleDegrees * std::numbers::pi / 180.0 : 0.0;
  // Distances are the art's few pixels; clamping keeps a wild value from sizing a huge buffer.
  const double d = std::isfinite(distance) ? std::clamp(static_cast<double>(distance), -1000.0, 1000.0) : 0.0;
  // Distance 4 at 45 degrees gives 2.83 on both axes, stored as 3 and 3.
  params_ = {color,
             alpha,
             blurX,
             blurY,
             strength,
             static_cast<int>(std::lround(d * std::cos(radians))),
             static_cast<int>(std::lround(d * std::sin(radians)))};
}

FilterMargins DropShadowFilter::margins() const { return shadowMargins(params_); }

PixelBuffer DropShadowFilter::apply(const PixelBuffer& in) const { return castShadow(in, params_); }

}  // namespace platform
