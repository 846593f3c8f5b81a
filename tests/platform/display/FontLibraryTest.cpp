/*
 * Exercises text measuring and drawing with real fonts. The first test initializes the shared font
 * library and checks its metrics; the later ones take the shared instance directly, lay text out
 * with it and inspect either the line metrics or the rendered pixels. Expectations are ranges or
 * relations where the exact value depends on the font found.
 */
#include "platform/display/FontLibrary.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/display/HtmlText.h"
#include "platform/display/TextLayout.h"
#include "platform/display/TextRenderer.h"

namespace {

using platform::FontLibrary;
using platform::TextFormat;

TEST(FontLibrary, FindsAChineseFontAndMeasuresWithIt) {
  std::string error;
  ASSERT_TRUE(FontLibrary::initialize(&error)) << error;
  FontLibrary& fonts = FontLibrary::shared();
  TextFormat f;
  f.size = 16;
  const int zhong = fonts.advance(U'中', f);
  EXPECT_GE(zhong, 14);
  EXPECT_LE(zhong, 18);
  EXPECT_LT(fonts.advance(U'i', f), zhong);
  const auto lines = fonts.lineMetrics(f);
  EXPECT_GT(lines.ascent, 10);
  EXPECT_GT(lines.height(), 14);
  TextFormat big = f;
  big.size = 32;
  EXPECT_GT(fonts.advance(U'中', big), zhong);
}

// The pitch is in bytes and may include row padding, so it is divided by 4 to step in 32-bit
// pixels. Coordinates are not checked; callers stay within w and h.
std::uint32_t pixelAt(SDL_Surface* s, int x, int y) {
  return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

TEST(TextRenderer, DrawsLightTextWithoutDarkEdges) {
  FontLibrary& fonts = FontLibrary::shared();
  TextFormat white;
  white.size = 20;
  white.color = 0xFFFFFF;
  const auto text = platform::HtmlText::parse("中文 <font color='#ff0000'>红</font>", white);
  platform::TextLayout layout;
  layout.layout(text, fonts, white, 1000, false);
  platform::TextPaint paint;
  paint.width = layout.textWidth() + 4;
  paint.height = layout.textHeight() + 4;
  paint.originX = paint.originY = 2;
  paint.contentWidth = layout.textWidth();
  const auto surface = platform::renderText(layout, text, fonts, paint);
  ASSERT_TRUE(surface);
  int white_ = 0, red = 0;
  // Character 3 is the red one, after two Chinese characters and a space; the 2 is the paint
  // origin.
  const int redFrom = 2 + layout.charX(3);
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      const std::uint32_t p = pixelAt(surface.get(), x, y);
      // Uncovered pixels carry no colour worth comparing. Partly covered ones are compared in
      // full, so edge softness has to sit in alpha and not darken the colour.
      if ((p >> 24) == 0) continue;
      const std::uint32_t rgb = p & 0xFFFFFF;
      if (x < redFrom) {
        EXPECT_EQ(rgb, 0xFFFFFFu) << x << "," << y;  // every covered pixel keeps the full colour
        ++white_;
      } else {
        EXPECT_EQ(rgb, 0xFF0000u) << x << "," << y;
        ++red;
      }
    }
  }
  // Without minimum counts a blank surface would pass, since the loop would compare nothing.
  EXPECT_GT(white_, 40);
  EXPECT_GT(red, 20);
}

TEST(TextRenderer, WrapsAChineseParagraphWithRealMetrics) {
  FontLibrary& fonts = FontLibrary::shared();
  TextFormat f;
  f.size = 12;
  const platform::StyledText text(U"中文字体排版测试中文字体排版测试", f);
  platform::TextLayout layout;
  layout.layout(text, fonts, f, 100, true);
  // Sixteen characters at size 12 need roughly 192 pixels, so a width of 100 forces a second line.
  ASSERT_GE(layout.lines().size(), 2u);
  for (const auto& line : layout.lines()) EXPECT_LE(line.width, 100);
  EXPECT_LE(layout.textWidth(), 100);
  EXPECT_EQ(layout.textHeight(), static_cast<int>(layout.lines().size()) * layout.lines()[0].height());
}

}  // namespace

namespace {

TEST(TextRenderer, DrawsOnlyWhatReachesIntoTheField) {
  FontLibrary& fonts = platform::FontLibrary::shared();
  TextFormat huge;
  huge.size = 128;
  huge.color = 0xFFFFFF;
  const platform::StyledText text(std::u32string(20000, U'W'), huge);
  platform::TextLayout layout;
  layout.layout(text, fonts, huge, 100, false);
  platform::TextPaint paint;
  paint.width = 100;
  paint.height = 160;
  paint.contentWidth = 96;
  // Scroll 0 shows the start of the line; half the text width moves the origin far to the left, so
  // the glyphs in view come from the middle of the 20000. Both positions must leave visible
  // pixels.
  for (int scroll : {0, layout.textWidth() / 2}) {
    paint.originX = 2 - scroll;
    const auto surface = platform::renderText(layout, text, fonts, paint);
    ASSERT_TRUE(surface);
    int lit = 0;
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) lit += (pixelAt(surface.get(), x, y) >> 24) != 0;
    }
    EXPECT_GT(lit, 500) << "scrolled " << scroll;
  }
}

}  // namespace
