#include "platform/display/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/display/FakeFontMetrics.h"
#include "platform/display/HtmlText.h"
#include "platform/display/Utf32.h"

namespace {

using platform::StyledText;
using platform::TextAlign;
using platform::TextFormat;
using platform::TextLayout;

TextFormat base() {
  TextFormat f;
  f.size = 12;  // fake metrics: CJK 12 wide, others 6, lines 12 high
  return f;
}

TextLayout layOut(const std::u32string& text, int width, bool wrap = true) {
  TextLayout layout;
  testsupport::FakeFontMetrics metrics;
  layout.layout(StyledText(text, base()), metrics, base(), width, wrap);
  return layout;
}

std::vector<std::string> lineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const auto& line : layout.lines()) {
    out.push_back(platform::toUtf8(layout.chars().substr(line.begin, line.end - line.begin)));
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(TextLayout, WrapsTable) {
  struct Case {
    std::u32string text;
    int width;
    Lines lines;
  };
  const Case cases[] = {
      // Chinese breaks between any two ideographs.
      {U"中文字体排版测试", 50, {"中文字体", "排版测试"}},
      {U"中文字体排版测试", 12, {"中", "文", "字", "体", "排", "版", "测", "试"}},
      // Latin words stay whole where they fit; the space stays at the end of its line.
      {U"hello world foo", 70, {"hello world ", "foo"}},
      {U"hello world foo", 40, {"hello ", "world ", "foo"}},
      // A word wider than the line is cut.
      {U"abcdefghij", 30, {"abcde", "fghij"}},
      // Mixed text breaks beside ideographs but not inside "C++".
      {U"我爱C++编程", 40, {"我爱", "C++编", "程"}},
      // Closing punctuation never starts a line.
      {U"你好，世界。", 24, {"你", "好，", "世", "界。"}},
      // Hard breaks, an empty line between, an empty last line.
      {U"a\n\nb\n", 100, {"a", "", "b", ""}},
      // Narrower than one character: one character a line, never stuck.
      {U"ab中", 1, {"a", "b", "中"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lineTexts(layOut(c.text, c.width)), c.lines) << platform::toUtf8(c.text) << " in " << c.width;
  }
}

TEST(TextLayout, NoWordWrapKeepsOneLineAndMeasuresIt) {
  const auto layout = layOut(U"hello world 中文", 10, false);
  ASSERT_EQ(layout.lines().size(), 1u);
  EXPECT_EQ(layout.textWidth(), 12 * 6 + 24);
  EXPECT_EQ(layout.textHeight(), 12);
}

TEST(TextLayout, MeasuresLinesOfMixedSizes) {
  TextLayout layout;
  testsupport::FakeFontMetrics metrics;
  const auto text = platform::HtmlText::parse("<font size='24'>大</font>小<br>ab   ", base());
  layout.layout(text, metrics, base(), 500, true);
  ASSERT_EQ(layout.lines().size(), 2u);
  EXPECT_EQ(layout.lines()[0].width, 36);
  EXPECT_EQ(layout.lines()[0].ascent, 20);
  EXPECT_EQ(layout.lines()[0].height(), 24);
  EXPECT_EQ(layout.lines()[1].width, 12);  // trailing blanks are not measured
  EXPECT_EQ(layout.lines()[1].top, 24);
  EXPECT_EQ(layout.textWidth(), 36);
  EXPECT_EQ(layout.textHeight(), 36);
}

TEST(TextLayout, EmptyTextMeasuresNothingButHasACaretLine) {
  const auto layout = layOut(U"", 100);
  EXPECT_EQ(layout.textWidth(), 0);
  EXPECT_EQ(layout.textHeight(), 0);
  ASSERT_EQ(layout.lines().size(), 1u);
  EXPECT_EQ(layout.caretBox(0, 100).height, 12);
}

TEST(TextLayout, ParagraphAlignment) {
  TextLayout layout;
  testsupport::FakeFontMetrics metrics;
  const auto text =
      platform::HtmlText::parse("<p align='center'>中文字体</p><p align='right'>右</p>left 中文字体排版测试", base());
  layout.layout(text, metrics, base(), 100, true);
  ASSERT_EQ(layout.lines().size(), 4u);
  EXPECT_EQ(layout.lineX(layout.lines()[0], 100), 26);
  EXPECT_EQ(layout.lineX(layout.lines()[1], 100), 88);
  EXPECT_EQ(layout.lineX(layout.lines()[2], 100), 0);
  EXPECT_EQ(layout.lines()[3].align, TextAlign::Left);  // a wrapped line keeps its paragraph's alignment
}

TEST(TextLayout, PointsToCharactersAndCaretPositions) {
  const auto layout = layOut(U"ab中\ncd", 100);
  EXPECT_EQ(layout.caretIndexAt(0, 5, 100), 0u);
  EXPECT_EQ(layout.caretIndexAt(4, 5, 100), 1u);    // past the middle of "a"
  EXPECT_EQ(layout.caretIndexAt(19, 5, 100), 3u);   // past the middle of "中" (12..24)
  EXPECT_EQ(layout.caretIndexAt(500, 5, 100), 3u);  // beyond the line: its end
  EXPECT_EQ(layout.caretIndexAt(7, 14, 100), 5u);   // second line, after "c"
  EXPECT_EQ(layout.caretIndexAt(7, 999, 100), 5u);  // below the text: the last line
  EXPECT_EQ(layout.charIndexAt(13, 5, 100), std::optional<std::size_t>(2));
  EXPECT_EQ(layout.charIndexAt(30, 5, 100), std::nullopt);
  EXPECT_EQ(layout.charIndexAt(3, 30, 100), std::nullopt);
  const auto box = layout.caretBox(3, 100);
  EXPECT_EQ(box.x, 24);
  EXPECT_EQ(box.line, 0u);
  const auto second = layout.caretBox(5, 100);
  EXPECT_EQ(second.x, 6);
  EXPECT_EQ(second.top, 12);
}

TEST(TextLayout, ScrollLimits) {
  const auto layout = layOut(U"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 100);
  ASSERT_EQ(layout.lines().size(), 10u);
  EXPECT_EQ(layout.maxScrollV(40), 8);  // three 12-pixel lines fit in 40
  EXPECT_EQ(layout.bottomScrollV(1, 40), 3);
  EXPECT_EQ(layout.bottomScrollV(8, 40), 10);
  EXPECT_EQ(layout.maxScrollV(1000), 1);
  EXPECT_EQ(layout.maxScrollV(5), 10);  // a view lower than a line still scrolls to the last line
}

}  // namespace
