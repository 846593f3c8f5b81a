#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/FontMetrics.h"
#include "platform/display/StyledText.h"

namespace platform {

struct TextLine {
  std::size_t begin = 0;  // characters [begin, end) of the text; a line break character is not included
  std::size_t end = 0;
  int width = 0;  // without trailing white space
  int top = 0;
  int ascent = 0;
  int descent = 0;
  TextAlign align = TextAlign::Left;
  int height() const { return ascent + descent; }
};

struct CaretBox {
  int x = 0;  // in content coordinates (alignment applied, no scrolling)
  int top = 0;
  int height = 0;
  std::size_t line = 0;
};

// Breaks formatted text into lines and measures it. Positions are in content coordinates: (0, 0) is
// the top left of the text area, before scrolling. There is always at least one line (an empty text
// has one empty line, for the caret), but an empty text measures 0 x 0.
class TextLayout {
 public:
  // wrapWidth matters only with wordWrap; a line always takes at least one character.
  void layout(const StyledText& text, const FontMetrics& metrics, const TextFormat& defaultFormat, int wrapWidth,
              bool wordWrap);

  const std::vector<TextLine>& lines() const { return lines_; }
  const std::u32string& chars() const { return chars_; }
  int textWidth() const { return textWidth_; }
  int textHeight() const { return textHeight_; }

  // Left edge of a line's first character when the text area is contentWidth wide.
  int lineX(const TextLine& line, int contentWidth) const;
  // X of a character within its line, before alignment, and its advance.
  int charX(std::size_t index) const { return index < x_.size() ? x_[index] : 0; }
  int charAdvance(std::size_t index) const { return index < advance_.size() ? advance_[index] : 0; }
  // Index into text.runs() of the run that character `index` belongs to.
  std::size_t runOf(std::size_t index) const { return index < run_.size() ? run_[index] : 0; }

  std::size_t lineOf(std::size_t index) const;
  // The line a y falls in, clamped to the first and last line.
  std::size_t lineAtY(int y) const;
  // The caret position nearest to a point (0 .. length).
  std::size_t caretIndexAt(int x, int y, int contentWidth) const;
  // The character under a point, or none when the point is beside the text.
  std::optional<std::size_t> charIndexAt(int x, int y, int contentWidth) const;
  CaretBox caretBox(std::size_t index, int contentWidth) const;

  // Vertical scrolling counts lines from 1: the first line shown. The largest value still fills the view.
  int maxScrollV(int viewHeight) const;
  // The last line (from 1) wholly shown when scrollV is the first.
  int bottomScrollV(int scrollV, int viewHeight) const;

 private:
  void endLine(std::size_t begin, std::size_t end, TextAlign align, const StyledText& text,
               const std::vector<LineMetrics>& runMetrics, const LineMetrics& emptyMetrics);

  std::u32string chars_;
  std::vector<int> x_;
  std::vector<int> advance_;
  std::vector<std::uint32_t> run_;
  std::vector<TextLine> lines_;
  int textWidth_ = 0;
  int textHeight_ = 0;
  int nextTop_ = 0;
};

}  // namespace platform
