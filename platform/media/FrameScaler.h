#pragma once

#include <cstdint>
#include <span>

#include "platform/display/PixelBuffer.h"

namespace platform {

// Scales a frame of packed pixels (3 bytes RGB or 4 bytes RGBA each, no row padding) into out at
// width x height with bilinear smoothing; the result is opaque. A source too small for its stated size
// gives a black frame. out's memory is reused when its size does not change.
void scaleFrame(std::span<const std::uint8_t> source, int sourceWidth, int sourceHeight, int bytesPerPixel, int width,
                int height, PixelBuffer& out);

}  // namespace platform
