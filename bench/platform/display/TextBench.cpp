// Laying out and drawing a field's text happens once per change, never per frame; these measure that
// one-off cost for a 200-character Chinese paragraph.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/display/FontLibrary.h"
#include "platform/display/HtmlText.h"
#include "platform/display/TextLayout.h"
#include "platform/display/TextRenderer.h"

namespace {

// The sentence is appended ten times, so the layout has a long run to break into lines rather than
// one short one.
std::u32string paragraph() {
  const std::u32string sentence = U"欢迎来到游戏中心，祝您玩得开心，好运常在！";  // 20 characters
  std::u32string text;
  for (int i = 0; i < 10; ++i) text += sentence;
  return text;
}

platform::TextFormat format() {
  platform::TextFormat f;
  f.size = 16;
  f.color = 0xFFFFFF;
  return f;
}

// The styled text is built before the timed loop, so an iteration pays for layout and a fresh
// format() but not for joining the string. One TextLayout serves every iteration.
void BM_LayoutChineseParagraph(benchmark::State& state) {
  auto& fonts = platform::FontLibrary::shared();
  const platform::StyledText text(paragraph(), format());
  platform::TextLayout layout;
  for (auto _ : state) {
    layout.layout(text, fonts, format(), 280, true);
    benchmark::DoNotOptimize(layout.textHeight());
  }
}
BENCHMARK(BM_LayoutChineseParagraph);

// Layout is repeated inside the loop, so this figure covers layout plus drawing; set it against
// the layout-only benchmark to see the share of drawing.
void BM_LayoutAndRenderChineseParagraph(benchmark::State& state) {
  auto& fonts = platform::FontLibrary::shared();
  const platform::StyledText text(paragraph(), format());
  platform::TextLayout layout;
  for (auto _ : state) {
    layout.layout(text, fonts, format(), 280, true);
    platform::TextPaint paint;
    paint.width = 284;
    paint.height = layout.textHeight() + 4;
    paint.originX = paint.originY = 2;
    // This repeats the 280 given to layout(), so both work with the same width. With the origin at
    // 2, the paint width is 2 + 280 + 2 = 284, and the height gets the same 4 extra.
    paint.contentWidth = 280;
    auto surface = platform::renderText(layout, text, fonts, paint);
    benchmark::DoNotOptimize(surface.get());
  }
}
BENCHMARK(BM_LayoutAndRenderChineseParagraph)->Unit(benchmark::kMicrosecond);

// The ten copies are joined before timing starts, and taking the length of the parsed result keeps
// the parse from being optimised away.
void BM_ParseAlertMarkup(benchmark::State& state) {
  std::string html;
  for (int i = 0; i < 10; ++i)
    html += "<FONT COLOR='#ffff00'><u><a href=\"event:x\">点击查看</a></u></FONT><p>提示</p>";
  for (auto _ : state) benchmark::DoNotOptimize(platform::HtmlText::parse(html, format()).length());
}
BENCHMARK(BM_ParseAlertMarkup);

}  // namespace
