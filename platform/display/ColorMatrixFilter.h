#pragma once

#include <array>

#include "platform/display/BitmapFilter.h"

namespace platform {

// A 4 x 5 colour matrix, rows red, green, blue, alpha: out_k = sum(in_RGBA * row_k[0..3]) + row_k[4],
// clamped to 0..255, on the 0..255 scale.
class ColorMatrixFilter : public BitmapFilter {
 public:
  using Matrix = std::array<float, 20>;
  explicit ColorMatrixFilter(const Matrix& matrix) : matrix_(matrix) {}

  const Matrix& matrix() const { return matrix_; }
  PixelBuffer apply(const PixelBuffer& in) const override;
  void applyInPlace(PixelBuffer& image) const;

 private:
  Matrix matrix_;
};

}  // namespace platform
