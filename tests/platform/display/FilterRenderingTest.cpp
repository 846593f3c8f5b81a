/*
 * Checks filters and colour transforms through the pixels drawn into a software image. Each test
 * builds a small tree, sets an effect on the middle node, draws the root and compares single
 * pixels inside, beside and outside the red square. The caching test also follows the redraw
 * counter of the node's render override.
 */
#include "platform/display/FilterRendering.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

std::shared_ptr<Sprite> square(Rect r, std::uint32_t rgb) {
  auto s = std::make_shared<Sprite>();
  s->graphics().fillRect(r, rgb);
  return s;
}

// Every colour row takes half of red, green and blue, so pure red gives 255 * 0.5 = 127.5, which
// rounds to 0x80. The last row passes alpha through.
std::shared_ptr<const BitmapFilter> greyMark() {
  return std::make_shared<ColorMatrixFilter>(
      ColorMatrixFilter::Matrix{0.5f, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0, 0, 1, 0});
}

struct Scene {
  std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> mark = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> red = square({20, 20, 10, 10}, 0xFF0000);
  Scene() {
    root->graphics().fillRect({0, 0, 60, 60}, 0x000000);
    mark->addChild(red);
    root->addChild(mark);
  }
  std::shared_ptr<BitmapData> draw() { return drawToImage(*root, 60, 60); }
};

TEST(FilterRendering, FilteredSubtreeDrawsHeadless) {
  Scene s;
  setFilters(*s.mark, {greyMark()});
  auto image = s.draw();
  EXPECT_EQ(image->pixel(25, 25), 0xFF808080u);  // red (255, 0, 0) becomes 127.5 on every channel
  EXPECT_EQ(image->pixel(5, 5), 0xFF000000u);    // outside the filtered node: untouched

  setFilters(*s.mark, {});
  EXPECT_EQ(s.mark->renderOverride(), nullptr);
  EXPECT_EQ(s.draw()->pixel(25, 25), 0xFFFF0000u);  // removed at run time
}

TEST(FilterRendering, GlowReachesBeyondTheSubtree) {
  Scene s;
  setFilters(*s.mark, {std::make_shared<GlowFilter>(0x00FF00, 1, 3, 3, 255)});
  auto image = s.draw();
  EXPECT_EQ(image->pixel(25, 25), 0xFFFF0000u);
  // The 3 x 3 window here covers three red pixels: 255 * 3 / 9 = 85, which strength 255 pushes to
  // the 255 limit.
  EXPECT_EQ(image->pixel(19, 25), 0xFF00FF00u);  // one pixel out: an opaque green halo
  EXPECT_EQ(image->pixel(17, 25), 0xFF000000u);  // beyond the blur
}

TEST(FilterRendering, ColourTransformOffsetsAndMultipliers) {
  Scene s;
  ColorTransform t;
  t.redMultiplier = 0.5f;
  t.blueOffset = 100;
  setColorTransform(*s.mark, t);
  EXPECT_EQ(colorTransform(*s.mark), t);
  EXPECT_EQ(s.draw()->pixel(25, 25), 0xFF800064u);
  setColorTransform(*s.mark, ColorTransform{});
  EXPECT_EQ(s.mark->renderOverride(), nullptr);
}

TEST(FilterRendering, KeepsItsPictureUntilTheSubtreeChanges) {
  Scene s;
  setFilters(*s.mark, {greyMark()});
  auto rendering = std::dynamic_pointer_cast<FilterRendering>(s.mark->renderOverride());
  ASSERT_TRUE(rendering);
  s.draw();
  s.draw();
  s.draw();
  EXPECT_EQ(rendering->redraws(), 1u);
  s.red->graphics().clear();
  s.red->graphics().fillRect({20, 20, 10, 10}, 0x0000FF);
  s.red->markChanged();
  // Blue turns into the same grey as red did, so the pixel alone could not reveal a stale picture;
  // the counter does.
  auto image = s.draw();
  EXPECT_EQ(rendering->redraws(), 2u);
  EXPECT_EQ(image->pixel(25, 25), 0xFF808080u);
  setFilters(*s.mark, {std::make_shared<GlowFilter>(0xFFFFFF, 1, 3, 3, 1)});
  s.draw();
  // Still the object fetched before the filters were replaced, so a new filter list must redraw
  // through the same rendering.
  EXPECT_EQ(rendering->redraws(), 3u);
}

}  // namespace
