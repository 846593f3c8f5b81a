#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/display/Bitmap.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/Screen.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

std::shared_ptr<Sprite> fill(Rect r, std::uint32_t rgb, double alpha = 1) {
  auto s = std::make_shared<Sprite>();
  s->graphics().fillRect(r, rgb, alpha);
  return s;
}

// Channels of 0xAARRGGBB within `tolerance` (blending may round either way).
void expectPixel(const BitmapData& img, int x, int y, std::uint32_t argb, int tolerance = 0) {
  std::uint32_t got = img.pixel(x, y);
  for (int shift : {24, 16, 8, 0}) {
    int g = (got >> shift) & 0xFF, w = (argb >> shift) & 0xFF;
    EXPECT_LE(std::abs(g - w), tolerance)
        << "at " << x << "," << y << std::hex << ": got 0x" << got << ", want 0x" << argb;
  }
}

// A small tree with one of each kind of drawing:
//   red square 10..30; blue 40..80 with half-transparent green over 50..70; a yellow outline 0..100;
//   a 2x2 bitmap scaled 5 times at (100,0); a white sprite 200..260 clipped by a mask to 200..230;
//   a hidden magenta square; a grey square at opacity 0 (hit area, draws nothing).
std::shared_ptr<Stage> smallTree() {
  auto stage = std::make_shared<Stage>();
  stage->setBackground(0x000000);
  auto red = fill({10, 10, 20, 20}, 0xFF0000);
  stage->addChild(red);
  stage->addChild(fill({40, 40, 40, 40}, 0x0000FF));
  stage->addChild(fill({50, 50, 20, 20}, 0x00FF00, 0.5));
  auto frame = std::make_shared<Shape>();
  frame->graphics().outlineRect({0, 0, 100, 100}, 0xFFFF00);
  stage->addChild(frame);

  auto data = std::make_shared<BitmapData>(2, 2, 0xFFFFFFFF);
  data->setPixel(1, 0, 0xFF00FFFF);
  data->setPixel(0, 1, 0x00000000);
  auto bmp = std::make_shared<Bitmap>(data);
  bmp->setPosition(100, 0);
  bmp->setScale(5);
  stage->addChild(bmp);

  auto clipped = fill({0, 0, 60, 60}, 0xFFFFFF);
  clipped->setPosition(200, 0);
  auto mask = std::make_shared<Shape>();
  mask->graphics().fillRect({200, 0, 30, 60}, 0x123456);
  stage->addChild(mask);
  clipped->setMask(mask);
  stage->addChild(clipped);

  auto hidden = fill({300, 0, 20, 20}, 0xFF00FF);
  hidden->setVisible(false);
  stage->addChild(hidden);
  auto hitArea = fill({330, 0, 20, 20}, 0x808080);
  hitArea->setAlpha(0);
  stage->addChild(hitArea);
  return stage;
}

DrawOptions opaque() {
  DrawOptions o;
  o.background = 0xFF000000;
  return o;
}

}  // namespace

TEST(Render, SmallTreeGivesTheExpectedPixels) {
  auto stage = smallTree();
  auto img = drawToImage(*stage, 400, 100, opaque());
  ASSERT_EQ(img->width(), 400);
  expectPixel(*img, 10, 10, 0xFFFF0000);
  expectPixel(*img, 29, 29, 0xFFFF0000);
  expectPixel(*img, 30, 30, 0xFF000000);
  expectPixel(*img, 45, 45, 0xFF0000FF);
  expectPixel(*img, 60, 60, 0xFF00807F, 2);  // green at half opacity over blue
  expectPixel(*img, 0, 50, 0xFFFFFF00);      // outline on the inside edge
  expectPixel(*img, 99, 50, 0xFFFFFF00);
  expectPixel(*img, 1, 50, 0xFF000000);
  expectPixel(*img, 100, 50, 0xFF000000);
  expectPixel(*img, 102, 2, 0xFFFFFFFF);   // bitmap pixel (0,0) scaled 5x
  expectPixel(*img, 107, 2, 0xFF00FFFF);   // (1,0)
  expectPixel(*img, 102, 7, 0xFF000000);   // (0,1) transparent
  expectPixel(*img, 210, 10, 0xFFFFFFFF);  // inside the mask
  expectPixel(*img, 240, 10, 0xFF000000);  // masked out, and the mask itself is not drawn
  expectPixel(*img, 305, 5, 0xFF000000);   // hidden
  expectPixel(*img, 335, 5, 0xFF000000);   // opacity 0
}

TEST(Render, ScreenDrawsOnlyWhenTheTreeChanged) {
  auto screen = Screen::open(/*headless*/ true, "test");
  ASSERT_NE(screen, nullptr);
  auto stage = smallTree();
  EXPECT_TRUE(screen->renderIfNeeded(*stage));
  EXPECT_FALSE(screen->renderIfNeeded(*stage));
  EXPECT_FALSE(screen->renderIfNeeded(*stage));
  EXPECT_EQ(screen->presents(), 1u);
  EXPECT_EQ(stage->renderCount(), 1u);

  auto red = stage->getChildAt(0);
  red->setX(red->x());  // no change
  EXPECT_FALSE(screen->renderIfNeeded(*stage));
  red->setX(5);
  EXPECT_TRUE(screen->renderIfNeeded(*stage));
  stage->getChildAt(8)->setVisible(false);  // hiding a node of opacity 0 shows nothing
  EXPECT_FALSE(screen->renderIfNeeded(*stage));
  stage->getChildAt(7)->setVisible(true);  // the hidden square appears
  EXPECT_TRUE(screen->renderIfNeeded(*stage));
  screen->reshow();  // the window was uncovered
  EXPECT_TRUE(screen->renderIfNeeded(*stage));
  EXPECT_EQ(screen->presents(), 4u);
}

TEST(Render, StageIsScaledWholeAlignedToTheTopAndPointersMapBack) {
  struct Case {
    double w, h;
    Transform want;
  } cases[] = {
      {1920, 1080, {1, 1, 0, 0}},
      {1280, 720, {2.0 / 3, 2.0 / 3, 0, 0}},
      {960, 1080, {0.5, 0.5, 0, 0}},  // taller: the picture sits at the top, not in the middle
      {2920, 1080, {1, 1, 500, 0}},   // wider: centred across
  };
  for (const auto& c : cases) {
    Transform t = Screen::fit(c.w, c.h);
    EXPECT_DOUBLE_EQ(t.scaleX, c.want.scaleX);
    EXPECT_DOUBLE_EQ(t.scaleY, c.want.scaleY);
    EXPECT_DOUBLE_EQ(t.tx, c.want.tx);
    EXPECT_DOUBLE_EQ(t.ty, c.want.ty);
    Point back = t.applyInverse(t.apply(Point{1919, 1079}));
    EXPECT_NEAR(back.x, 1919, 1e-9);
    EXPECT_NEAR(back.y, 1079, 1e-9);
  }
}

TEST(Render, SubtreeImageIsInTheNodesOwnSpaceWithStraightAlpha) {
  auto holder = std::make_shared<Sprite>();
  holder->setPosition(500, 500);  // ignored: the image is in the node's own space
  holder->setAlpha(0.2);          // ignored too
  auto half = fill({0, 0, 10, 10}, 0xFF0000, 0.5);
  holder->addChild(half);
  auto img = drawToImage(*holder, 20, 20);
  expectPixel(*img, 5, 5, 0x80FF0000, 2);  // straight alpha, not darkened by the transparent start
  expectPixel(*img, 15, 15, 0x00000000);

  // A thumbnail: the transform scales the subtree into the image.
  auto thumb = drawToImage(*holder, 5, 5, {.transform = {0.5, 0.5, 0, 0}, .smoothing = true});
  expectPixel(*thumb, 2, 2, 0x80FF0000, 2);

  EXPECT_TRUE(drawToImage(*holder, 0, 10)->empty());
  EXPECT_TRUE(drawToImage(*holder, 100000, 10)->empty());
}

TEST(Render, PicturesSaveAsPngAndReadBackTheSame) {
  auto stage = smallTree();
  auto img = drawToImage(*stage, 400, 100, opaque());
  auto path = std::filesystem::temp_directory_path() / ("display_png_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(img->savePng(path.string()));
  SDL_Surface* back = IMG_Load(path.string().c_str());
  ASSERT_NE(back, nullptr);
  auto read = BitmapData::fromSurface(back);
  SDL_FreeSurface(back);
  std::filesystem::remove(path);
  ASSERT_EQ(read->width(), 400);
  ASSERT_EQ(read->height(), 100);
  EXPECT_EQ(read->pixels(), img->pixels());
  EXPECT_FALSE(BitmapData(0, 0).savePng(path.string()));
}

TEST(Render, BitmapCropCopiesAClippedRectangle) {
  BitmapData strip(12, 2, 0xFF000000);
  strip.setPixel(5, 1, 0xFFABCDEF);
  auto cell = strip.crop(4, 0, 2, 2);
  EXPECT_EQ(cell->width(), 2);
  EXPECT_EQ(cell->pixel(1, 1), 0xFFABCDEFu);
  auto edge = strip.crop(10, 1, 10, 10);  // clipped to the picture
  EXPECT_EQ(edge->width(), 2);
  EXPECT_EQ(edge->height(), 1);
}
