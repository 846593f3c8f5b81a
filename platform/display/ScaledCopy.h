#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/Geometry.h"

struct SDL_Surface;

namespace platform {

// Copies a picture into an output of another size, smoothly (bilinear). Each output pixel's value depends only
// on the picture and the mapping, never on the rectangle copied, so copying the damaged parts one by one gives
// exactly the picture of one whole copy. Both surfaces hold 32-bit pixels with the same channel layout.
class ScaledCopy {
 public:
  // `toOutput` maps picture pixels to output pixels; `area` (output pixels) is clipped to the output and to
  // where the picture lands.
  void copy(const SDL_Surface& picture, SDL_Surface& output, const Transform& toOutput, const Rect& area);

 private:
  struct Tap {
    int first;     // picture column (row) of the left (upper) sample
    int second;    // of the right (lower) one
    unsigned mix;  // 0-256: how much of the second
  };
  static void taps(std::vector<Tap>& out, int from, int count, double scale, double offset, int size);

  std::vector<Tap> columns_;  // kept: a frame allocates nothing once the sizes were seen
  std::vector<Tap> rows_;
};

}  // namespace platform
