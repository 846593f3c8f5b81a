// The screen draws again only where something changed; its picture must stay exactly what drawing the whole
// stage gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/FilterRendering.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/ScaledCopy.h"
#include "platform/display/Screen.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

using namespace platform;

namespace {

// The measure for the damage limits below, which are shares of this area.
constexpr double kScreenArea = double(Stage::kWidth) * Stage::kHeight;

// The rectangle is in the sprite's own coordinates; where it lands also depends on the position
// and scale set later.
std::shared_ptr<Sprite> box(Rect r, std::uint32_t rgb, double alpha = 1) {
  auto s = std::make_shared<Sprite>();
  s->graphics().fillRect(r, rgb, alpha);
  return s;
}

// A picture with soft edges and transparent corners, so blending and scaling both show.
std::shared_ptr<BitmapData> picture(int w, int h) {
  auto data = std::make_shared<BitmapData>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Diagonals where x + y is a multiple of 7 are fully transparent; elsewhere alpha runs from
      // 120 to 255. Pixel (1, 0) gets alpha 125, red 9, green 0 and blue 4, which packs to
      // 0x7D090004.
      const std::uint32_t a = (x + y) % 7 == 0 ? 0 : 120 + (x * 5 + y * 3) % 136;
      data->setPixel(x, y, a << 24 | (x * 9 % 256) << 16 | (y * 13 % 256) << 8 | ((x + y) * 4 % 256));
    }
  return data;
}

std::shared_ptr<TextField> label(const std::string& text, int size) {
  auto f = TextField::create();
  f->setSize(120, 40);
  f->setFontSize(size);
  f->setTextColor(0xFFE633);
  f->setText(text);
  return f;
}

// One of each kind of drawing: fills at fractional places and scales, pictures plain, scaled and smoothed, text,
// a mask, filters, nesting with opacity, and things reaching off the stage.
struct Table {
  // The table keeps its own shared pointers to the nodes, so a test can go on using one after it
  // has been taken out of the tree, as happens with the card.
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<Sprite> panel = box({0, 0, 400, 300}, 0x2E4A3C, 0.9);
  std::shared_ptr<Sprite> cell = box({0, 0, 50, 70}, 0xC04040);
  std::shared_ptr<TextField> digits = label("15", 28);
  std::shared_ptr<Bitmap> card = std::make_shared<Bitmap>(picture(40, 30));
  std::shared_ptr<Bitmap> zoomed = std::make_shared<Bitmap>(picture(17, 11), /*smoothing*/ true);
  std::shared_ptr<Sprite> clipped = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> inside = box({0, 0, 300, 200}, 0x4060E0);
  std::shared_ptr<Shape> mask = std::make_shared<Shape>();
  std::shared_ptr<Sprite> glowing = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> glowCore = box({0, 0, 60, 40}, 0xFFFFFF);
  std::shared_ptr<Sprite> shadowed = box({0, 0, 80, 50}, 0x80C0FF);
  std::shared_ptr<Sprite> odd = box({0.25, 0.5, 33.3, 21.7}, 0xA0FFA0, 0.7);
  std::shared_ptr<Sprite> edge = box({0, 0, 120, 90}, 0xFF8000, 0.8);
  std::shared_ptr<Sprite> hiddenHolder = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> hiddenChild = box({0, 0, 40, 40}, 0x00FFFF);
  std::shared_ptr<Sprite> spot = box({0, 0, 5, 5}, 0xFFFFFF, 0.6);

  Table() {
    stage->setBackground(0x101820);
    panel->setPosition(100, 100);
    stage->addChild(panel);
    cell->setPosition(20, 20);
    panel->addChild(cell);
    digits->setPosition(90, 30);
    panel->addChild(digits);
    card->setPosition(220, 40);
    panel->addChild(card);
    zoomed->setPosition(250, 150);
    // 17 by 11 scaled by 3.3 covers about 56 by 36, from (250, 150) to (306.1, 186.3) in the
    // panel. The spot at (270.3, 161.7) lies on top, so redrawing the spot means redrawing just a
    // piece of a smoothed picture, and that piece must blend as it would in a full drawing.
    zoomed->setScale(3.3);
    panel->addChild(zoomed);
    spot->setPosition(270.3, 161.7);
    panel->addChild(spot);

    clipped->setPosition(700, 80);
    clipped->addChild(inside);
    // The mask shows x 720 to 870 and y 100 to 220 of a child that covers 700 to 1000 and 80 to
    // 280. It is a child of the stage, not of the node it clips, so either can move without the
    // other.
    mask->graphics().fillRect({0, 0, 150, 120}, 0);
    mask->setPosition(720, 100);
    stage->addChild(mask);
    clipped->setMask(mask);
    stage->addChild(clipped);

    glowing->setPosition(1000, 400);
    glowing->addChild(glowCore);
    // The filter sits on the parent while the drawing is in its child, so a change in the child
    // has to redraw the filtered result of the parent as well.
    setFilters(*glowing, {std::make_shared<GlowFilter>(0x00FF00, 1, 6, 6, 2)});
    stage->addChild(glowing);
    shadowed->setPosition(1200, 420);
    stage->addChild(shadowed);

    // Position, scale and rectangle are all fractional, so the edges fall between pixels and a
    // damage area rounded too tightly would leave stale edge pixels.
    odd->setPosition(501.37, 333.61);
    odd->setScale(1.37);
    stage->addChild(odd);
    edge->setPosition(1860.5, 1020.25);
    stage->addChild(edge);

    hiddenHolder->setPosition(600, 600);
    hiddenHolder->setVisible(false);
    hiddenHolder->addChild(hiddenChild);
    stage->addChild(hiddenHolder);
  }
};

// Pixels that differ between two pictures of the same size, and the first of them.
std::string differences(const BitmapData& a, const BitmapData& b) {
  if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
  // Comparing the whole buffers first spares the pixel loop in the usual case of equal pictures.
  if (a.pixels() == b.pixels()) return {};
  int count = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) {
        firstX = x;
        firstY = y;
      }
  if (count == 0) return {};
  // The text takes 21 characters and its terminator, well within 40.
  char values[40];
  std::snprintf(values, sizeof values, " (%08X, %08X)", a.pixel(firstX, firstY), b.pixel(firstX, firstY));
  return std::to_string(count) + " pixels, the first at " + std::to_string(firstX) + "," + std::to_string(firstY) +
         values;
}

std::shared_ptr<BitmapData> wholeRedraw(Stage& stage) {
  DrawOptions o;
  // The tests compare this picture pixel by pixel with the screen's own, so both must start from
  // the same opaque base.
  o.background = 0xFF000000;
  return drawToImage(stage, Stage::kWidth, Stage::kHeight, o);
}

// The picture as a window of that size shows it when it is copied there whole.
std::shared_ptr<BitmapData> shownWhole(const BitmapData& picture, int width, int height) {
  // The first surface borrows this buffer instead of copying it, so the buffer has to live until
  // that surface is freed.
  auto pixels = picture.pixels();
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), picture.width(), picture.height(), 32,
                                                         picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // The window may have another shape than the picture; whatever Screen::fit leaves uncovered
  // stays black.
  SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
  // The last argument is the part of the output to fill, here all of it. This gives the reference
  // for windows that were updated piece by piece.
  ScaledCopy().copy(*argb, *out, Screen::fit(width, height), {0, 0, double(width), double(height)});
  SDL_Surface* opaque = SDL_ConvertSurfaceFormat(out, SDL_PIXELFORMAT_RGB888, 0);  // a window has no alpha
  auto shown = BitmapData::fromSurface(opaque);
  for (SDL_Surface* s : {rgba, argb, out, opaque}) SDL_FreeSurface(s);
  return shown;
}

}  // namespace

// The steps run on one table and one screen, and each starts from the picture the previous one
// left. An error in one step can therefore show up again in later ones, and reordering them
// changes what they test.
TEST(Damage, EachChangeRedrawsOnlyItsAreaAndThePictureEqualsAWholeRedraw) {
  Table t;
  auto screen = Screen::open(/*headless*/ true, "test");
  ASSERT_NE(screen, nullptr);
  // Nothing has been changed by a step yet: a screen that has never drawn must report a render and
  // cover everything.
  ASSERT_TRUE(screen->renderIfNeeded(*t.stage));
  EXPECT_EQ(screen->lastDamage().area(), kScreenArea) << "the first frame is drawn whole";
  ASSERT_EQ(differences(*screen->capture(), *wholeRedraw(*t.stage)), "");

  struct Step {
    const char* what;
    std::function<void()> change;
    // An upper limit with some slack, not the exact area expected.
    double maxShare;  // of the screen drawn again
  };
  const std::vector<Step> steps = {
      {"a countdown digit", [&] { t.digits->setText("14"); }, 0.005},
      {"a move", [&] { t.panel->setPosition(113.5, 107.25); }, 0.15},
      {"a hide", [&] { t.cell->setVisible(false); }, 0.01},
      {"a show at half opacity",
       [&] {
         t.cell->setVisible(true);
         t.cell->setAlpha(0.5);
       },
       0.01},
      {"a smoothed picture scaled", [&] { t.zoomed->setScale(2.1); }, 0.01},
      {"a spot over part of a scaled picture", [&] { t.spot->setPosition(266.6, 158.2); }, 0.001},
      {"a masked child moved", [&] { t.inside->setPosition(-37, -21); }, 0.02},
      {"the mask moved", [&] { t.mask->setPosition(760, 90); }, 0.02},
      {"inside a filtered node",
       [&] {
         // Drawn on the child, but what changes on the screen is the parent's glow too.
         t.glowCore->graphics().fillRect({10, 10, 20, 20}, 0xFF0000);
       },
       0.01},
      {"a filter added", [&] { setFilters(*t.shadowed, {std::make_shared<DropShadowFilter>(8, 45, 0, 0.8, 4, 4, 1)}); },
       0.01},
      {"a colour transform",
       [&] {
         setColorTransform(*t.card, ColorTransform{0.5, 1, 0.25, 1, 40, 0, 0, 0});
       },
       0.01},
      {"a filter taken away", [&] { setFilters(*t.glowing, {}); }, 0.01},
      {"fractions", [&] { t.odd->setPosition(t.odd->x() + 0.31, t.odd->y() - 0.17); }, 0.01},
      {"off the edge", [&] { t.edge->setPosition(1890.75, 1050.5); }, 0.01},
      {"a child moved to the front", [&] { t.panel->setChildIndex(t.cell, t.panel->numChildren() - 1); }, 0.01},
      {"a removal", [&] { t.panel->removeChild(t.card); }, 0.01},
      {"a child added elsewhere",
       [&] {
         // The card was detached by the removal step and still carries its colour transform. Its
         // position now counts from the stage, not from the panel.
         t.card->setPosition(40, 700);
         t.stage->addChild(t.card);
       },
       0.01},
      {"changes inside a hidden node, then shown",
       [&] {
         // The move happens while nothing is visible. Showing the holder must then draw the child
         // at its new place, 600 + 30 = 630 and 600 + 10 = 610.
         t.hiddenChild->setPosition(30, 10);
         t.hiddenHolder->setVisible(true);
       },
       0.01},
      {"opacity 0", [&] { t.panel->setAlpha(0); }, 0.15},
      {"opacity back", [&] { t.panel->setAlpha(0.75); }, 0.15},
      {"a disposal", [&] { t.clipped->dispose(); }, 0.02},
      {"several at once",
       [&] {
         // The three changes lie far apart, from the panel at the upper left to the lower right
         // corner. One box around them would cover much of the stage, so the 0.03 limit holds only
         // if they are kept as separate areas.
         t.digits->setText("9");
         t.odd->setX(1500);
         t.edge->setVisible(false);
       },
       0.03},
      {"the background", [&] { t.stage->setBackground(0x202020); }, 1.0},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_TRUE(screen->renderIfNeeded(*t.stage)) << step.what;
    // The two checks guard opposite mistakes: this one fails when too much is redrawn, the next
    // when too little is, since stale pixels then differ from the full drawing.
    EXPECT_LE(screen->lastDamage().area(), step.maxShare * kScreenArea) << step.what;
    EXPECT_EQ(differences(*screen->capture(), *wholeRedraw(*t.stage)), "") << step.what;
  }
}

TEST(Damage, ChangesThatCannotShowAskForNoRedraw) {
  Table t;
  auto screen = Screen::open(/*headless*/ true, "test");
  ASSERT_NE(screen, nullptr);
  screen->renderIfNeeded(*t.stage);
  auto faded = box({0, 0, 30, 30}, 0x00FF00);
  faded->setAlpha(0);
  t.stage->addChild(faded);
  // Never added to the stage, so changing it must not reach the screen.
  auto offStage = box({0, 0, 30, 30}, 0xFF00FF);
  auto texts = label("3", 20);
  t.hiddenHolder->addChild(texts);
  // Adding nodes is a change to the tree, yet none of these can be seen: one has opacity 0 and the
  // text sits under a hidden parent.
  EXPECT_FALSE(screen->renderIfNeeded(*t.stage)) << "added hidden or transparent";

  const std::vector<std::pair<const char*, std::function<void()>>> unseen = {
      {"a child of a hidden node moved", [&] { t.hiddenChild->setX(77); }},
      {"a text in a hidden node", [&] { texts->setText("2"); }},
      {"a child added to a hidden node",
       [&] {
         t.hiddenHolder->addChild(box({0, 0, 5, 5}, 0xFFFFFF));
       }},
      {"a hidden node moved", [&] { t.hiddenHolder->setPosition(10, 10); }},
      {"a transparent node drawn on",
       [&] {
         faded->graphics().fillRect({0, 0, 60, 60}, 0x0000FF);
       }},
      {"a node off the stage",
       [&] {
         offStage->setPosition(5, 5);
         offStage->setVisible(false);
       }},
      {"hidden twice over",
       [&] {
         // Ends with the child's own flag set to visible, but its parent is still hidden, so there
         // is still nothing to draw.
         t.hiddenChild->setVisible(false);
         t.hiddenChild->setVisible(true);
       }},
  };
  for (const auto& [what, change] : unseen) {
    change();
    // The stage is asked first, before the screen gets a chance to draw and settle the request.
    EXPECT_FALSE(t.stage->needsRender()) << what;
    EXPECT_FALSE(screen->renderIfNeeded(*t.stage)) << what;
  }
  // The unseen changes add up and must appear now. The holder stands at (10, 10) and its child at
  // x 77, so the child shows at (87, 10), beside the text and the small box added meanwhile.
  t.hiddenHolder->setVisible(true);
  EXPECT_TRUE(screen->renderIfNeeded(*t.stage)) << "shown: everything it holds now";
  EXPECT_EQ(differences(*screen->capture(), *wholeRedraw(*t.stage)), "");
  // Brings out what was drawn on this node while it was transparent, including the larger
  // rectangle.
  faded->setAlpha(1);
  EXPECT_TRUE(screen->renderIfNeeded(*t.stage));
  EXPECT_EQ(differences(*screen->capture(), *wholeRedraw(*t.stage)), "");
}

TEST(Damage, AWindowShowsThePictureScaledAsOneWholeCopyWouldWhateverPartsChanged) {
  // The inner block makes sure that the screen and its window are destroyed before the video
  // subsystem is shut down at the end.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    Table t;
    auto screen = Screen::open(/*headless*/ false, "test");  // SDL's dummy video: a window in memory
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->outputName(), "software");
    // The first entry changes nothing because the first render draws the whole picture anyway; the
    // later ones each update part of the window.
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] { t.digits->setText("7"); },
        [&] { t.spot->setPosition(271.9, 163.3); },
        [&] { t.odd->setPosition(503.2, 331.9); },
        [&] { t.panel->removeChild(t.cell); },
        [&] { t.edge->setX(1700.6); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
      changes[i]();
      ASSERT_TRUE(screen->renderIfNeeded(*t.stage)) << "change " << i;
      auto shown = screen->captureOutput();
      // Only the width is asserted here; a wrong height would come back from the comparison as
      // "sizes differ".
      ASSERT_EQ(shown->width(), 1280);
      // Scaling mixes neighbouring pixels, so an updated part must also get its borders right.
      // Comparing with a single full copy of the current picture would reveal a seam around it,
      // and one left by an earlier change too.
      EXPECT_EQ(differences(*shown, *shownWhole(*screen->capture(), 1280, 720)), "") << "change " << i;
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
