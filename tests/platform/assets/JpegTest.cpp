/*
 * Encodes pictures made in memory and decodes them again, comparing size and colour within a limit
 * that depends on the quality, then feeds both directions input they must refuse or survive.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/assets/JpegCodec.h"
#include "platform/assets/PictureDecoder.h"
#include "platform/display/BitmapData.h"

using namespace platform;

namespace {

// A webcam-sized frame: smooth gradients, the kind of picture the camera sends.
PixelBuffer gradient(int w, int h) {
  PixelBuffer p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = p.at(x, y);
      // Multiplying before dividing keeps the ramp in integers: for w = 106, x = 52 gives 13260 /
      // 105 = 126. Width and height must be at least 2, or the divisor is zero.
      px[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
      px[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
      px[2] = 128;
      px[3] = 255;
    }
  return p;
}

// Averages over the three colour bytes of each pixel and skips alpha, which JPEG does not carry.
// Both buffers must have the same size, and a must not be empty.
double meanError(const PixelBuffer& a, const PixelBuffer& b) {
  long sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    if (i % 4 != 3) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
  return double(sum) / double(a.pixels.size() * 3 / 4);
}

}  // namespace

TEST(Jpeg, RoundTripKeepsTheSizeAndThePictureAtEveryQuality) {
  const PixelBuffer frame = gradient(106, 90);
  // Carries the last encoded size, so the qualities have to run upwards.
  std::size_t previous = 0;
  for (int quality : {10, 50, 90}) {
    const auto bytes = JpegCodec::encode(frame, quality);
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(JpegCodec::isJpeg(bytes));
    EXPECT_GT(bytes.size(), previous) << "a higher quality costs more bytes";
    previous = bytes.size();
    auto back = JpegCodec::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 106);
    EXPECT_EQ(back->height, 90);
    EXPECT_LT(meanError(frame, *back), quality >= 50 ? 3.0 : 12.0) << "quality " << quality;
    EXPECT_EQ(back->at(5, 5)[3], 255) << "opaque";
  }
  auto viaPictures = PictureDecoder::decode(JpegCodec::encode(frame, 50));
  ASSERT_NE(viaPictures, nullptr);
  EXPECT_EQ(viaPictures->width(), 106);
}

TEST(Jpeg, BadInputGivesNothing) {
  EXPECT_TRUE(JpegCodec::encode(PixelBuffer{}, 50).empty());
  EXPECT_TRUE(JpegCodec::encode(10, 10, std::vector<std::uint8_t>(10), 50).empty()) << "too few pixels";
  EXPECT_FALSE(JpegCodec::decode({}));
  const std::vector<std::uint8_t> junk = {0xFF, 0xD8, 0xFF, 0x00, 0x01, 0x02};
  EXPECT_FALSE(JpegCodec::decode(junk));
  // Cut short: what arrived is shown, nothing breaks.
  auto bytes = JpegCodec::encode(gradient(64, 64), 50);
  bytes.resize(bytes.size() * 2 / 3);
  auto partial = JpegCodec::decode(bytes);
  // Either outcome passes: no picture at all, or one that keeps its full width.
  if (partial) {
    EXPECT_EQ(partial->width, 64);
  }
  // Quality outside 1..100 is clamped, not refused.
  EXPECT_FALSE(JpegCodec::encode(gradient(8, 8), 0).empty());
  EXPECT_FALSE(JpegCodec::encode(gradient(8, 8), 500).empty());
}
