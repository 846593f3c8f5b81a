#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>

#include "platform/display/BitmapFilter.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"

namespace {

using platform::ColorMatrixFilter;
using platform::PixelBuffer;
using Rgba = std::array<int, 4>;

PixelBuffer single(Rgba c) {
  PixelBuffer image(1, 1);
  for (int k = 0; k < 4; ++k) image.pixels[k] = static_cast<std::uint8_t>(c[k]);
  return image;
}

Rgba pixel(const PixelBuffer& image, int x, int y) {
  const auto* p = image.at(x, y);
  return {p[0], p[1], p[2], p[3]};
}

ColorMatrixFilter::Matrix greyRows(float r, float g, float b, float offset) {
  return {r, g, b, 0, offset, r, g, b, 0, offset, r, g, b, 0, offset, 0, 0, 0, 1, 0};
}

TEST(ColorMatrixFilter, HandComputedPixels) {
  struct Case {
    ColorMatrixFilter::Matrix matrix;
    Rgba in;
    Rgba out;
  };
  const Case cases[] = {
      // Half the sum of the three channels (the hall's playing mark).
      {greyRows(0.5f, 0.5f, 0.5f, 0), {100, 200, 50, 255}, {175, 175, 175, 255}},
      {greyRows(0.5f, 0.5f, 0.5f, 0), {255, 255, 255, 40}, {255, 255, 255, 40}},  // clamped, alpha kept
      // Luminance grey (disabled buttons): 30.86 + 121.88 + 4.1 = 156.84.
      {greyRows(0.3086f, 0.6094f, 0.082f, 0), {100, 200, 50, 255}, {157, 157, 157, 255}},
      {greyRows(0.3086f, 0.6094f, 0.082f, 1), {100, 200, 50, 128}, {158, 158, 158, 128}},
      // Offsets and clamping on both ends; alpha reads from every channel.
      {{1, 0, 0, 0, -300, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0, 0, 0, 10}, {10, 200, 30, 0}, {0, 255, 0, 15}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pixel(ColorMatrixFilter(c.matrix).apply(single(c.in)), 0, 0), c.out);
  }
}

TEST(ColorTransform, MultipliesAddsAndClamps) {
  platform::ColorTransform t;
  EXPECT_TRUE(t.isIdentity());
  t.redMultiplier = 0.5f;
  t.redOffset = 10;
  t.greenMultiplier = 100;  // a spark's multiplier of 100 saturates its channel
  t.blueOffset = -255;
  t.alphaOffset = 100;
  EXPECT_FALSE(t.isIdentity());
  auto image = single({100, 3, 200, 200});
  t.apply(image);
  EXPECT_EQ(pixel(image, 0, 0), (Rgba{60, 255, 0, 255}));
  auto empty = single({0, 0, 0, 0});
  t.apply(empty);
  EXPECT_EQ(pixel(empty, 0, 0), (Rgba{0, 0, 0, 0})) << "nothing drawn there, nothing coloured";
}

TEST(GlowFilter, HaloAroundOnePixel) {
  // Blur 3 covers a 3 x 3 window: each neighbour sees 255 / 9 = 28.3 of the pixel's alpha.
  platform::GlowFilter glow(0xFF0000, 1, 3, 3, 1);
  EXPECT_EQ(glow.margins().left, 1);
  const auto out = glow.apply(single({255, 255, 255, 255}));
  ASSERT_EQ(out.width, 3);
  ASSERT_EQ(out.height, 3);
  EXPECT_EQ(pixel(out, 1, 1), (Rgba{255, 255, 255, 255}));  // the picture over its glow
  EXPECT_EQ(pixel(out, 0, 0), (Rgba{255, 0, 0, 28}));
  EXPECT_EQ(pixel(out, 2, 1), (Rgba{255, 0, 0, 28}));

  EXPECT_EQ(pixel(platform::GlowFilter(0xFF0000, 1, 3, 3, 2).apply(single({255, 255, 255, 255})), 0, 1),
            (Rgba{255, 0, 0, 57}));  // strength 2: 56.7
  EXPECT_EQ(pixel(platform::GlowFilter(0x00FF00, 0.5f, 3, 3, 1).apply(single({255, 255, 255, 255})), 2, 2),
            (Rgba{0, 255, 0, 14}));  // opacity one half
  // The card's glow: blur 6 is a 7-pixel window.
  EXPECT_EQ(platform::GlowFilter(0xFF0000, 1, 6, 6, 2).margins().right, 3);
}

TEST(GlowFilter, TranslucentPictureBlendsOverItsGlow) {
  // A strong glow is opaque under the half-transparent blue pixel: blue 128 over red 127.
  platform::GlowFilter glow(0xFF0000, 1, 0, 0, 255);
  EXPECT_EQ(pixel(glow.apply(single({0, 0, 255, 128})), 0, 0), (Rgba{127, 0, 128, 255}));
}

TEST(DropShadowFilter, ShadowLiesDownRightAtFortyFiveDegrees) {
  // Distance 5 at 45 degrees is (3.54, 3.54): four pixels each way.
  platform::DropShadowFilter sharp(5, 45, 0x000000, 1, 1, 1, 1);
  const auto out = sharp.apply(single({255, 255, 255, 255}));
  ASSERT_EQ(out.width, 5);
  ASSERT_EQ(out.height, 5);
  EXPECT_EQ(pixel(out, 0, 0), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(pixel(out, 4, 4), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(pixel(out, 3, 3), (Rgba{0, 0, 0, 0}));

  // The loading overlay's shadow: blur 5 (a 5 x 5 window), strength 2: 255 / 25 * 2 = 20.4.
  platform::DropShadowFilter overlay(5, 45, 0x000000, 1, 5, 5, 2);
  const auto soft = overlay.apply(single({255, 255, 255, 255}));
  ASSERT_EQ(soft.width, 7);
  EXPECT_EQ(pixel(soft, 0, 0), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(pixel(soft, 1, 1), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(pixel(soft, 2, 2), (Rgba{0, 0, 0, 20}));
  EXPECT_EQ(pixel(soft, 6, 6), (Rgba{0, 0, 0, 20}));
}

TEST(BitmapFilter, ChainGrowsThePictureAndMovesItsOrigin) {
  platform::FilterList filters{std::make_shared<platform::GlowFilter>(0xFF0000, 1, 3, 3, 1),
                               std::make_shared<platform::DropShadowFilter>(4, 0, 0, 1, 0, 0, 1)};
  int ox = 0, oy = 0;
  const auto out = platform::applyFilters(filters, single({255, 255, 255, 255}), ox, oy);
  EXPECT_EQ(ox, -1);
  EXPECT_EQ(oy, -1);
  EXPECT_EQ(out.width, 7);
  EXPECT_EQ(out.height, 3);
  EXPECT_EQ(pixel(out, 1, 1), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(pixel(out, 5, 1), (Rgba{0, 0, 0, 255}));  // the shadow of the white pixel, four to the right
}

TEST(BitmapFilter, WildParametersStaySmallAndSafe) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  platform::DropShadowFilter wild(1e30f, nan, 0, nan, 1e9f, -5, 1e9f);
  EXPECT_LE(wild.margins().right, 1200);
  const auto out = wild.apply(single({1, 2, 3, 4}));
  EXPECT_GT(out.width, 0);
  EXPECT_EQ(platform::GlowFilter(0, 1, 2, 2, 1).apply(PixelBuffer()).width, 2);
}

}  // namespace
