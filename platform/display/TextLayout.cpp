/*
 * Turns styled text into lines, with an x position, an advance and a run number for each
 * character, then answers questions about that result. The layout pass fills the shared arrays and
 * the line list, and the other functions only read them, so it has to run first and again after a
 * change of text, metrics or wrap width. Even empty text produces one line, which the caret and
 * hit lookups rely on when they index the list unchecked. Positions are relative to the line's own
 * left edge; alignment is added at query time from the content width passed in.
 */
#include "platform/display/TextLayout.h"

#include <algorithm>

#include "platform/display/LineBreak.h"

namespace platform {

void TextLayout::layout(const StyledText& text, const FontMetrics& metrics, const TextFormat& defaultFormat,
                        int wrapWidth, bool wordWrap) {
  chars_ = text.plain();
  const std::size_t n = chars_.size();
  x_.assign(n, 0);
  advance_.assign(n, 0);
  run_.assign(n, 0);
  lines_.clear();
  textWidth_ = textHeight_ = nextTop_ = 0;

  std::vector<LineMetrics> runMetrics;
  runMetrics.reserve(text.runs().size());
  // Counts characters across all runs, so the runs joined together must be exactly as long as the
  // plain text that sized the arrays.
  std::size_t pos = 0;
  for (std::size_t r = 0; r < text.runs().size(); ++r) {
    const auto& run = text.runs()[r];
    runMetrics.push_back(metrics.lineMetrics(run.format));
    const int space = metrics.advance(U' ', run.format);
    for (char32_t c : run.text) {
      run_[pos] = static_cast<std::uint32_t>(r);
      // A tab has a fixed width of four spaces in its run's format rather than moving to a tab
      // stop.
      advance_[pos] = c == U'\n' ? 0 : c == U'\t' ? space * 4 : metrics.advance(c, run.format);
      ++pos;
    }
  }
  const LineMetrics emptyMetrics = metrics.lineMetrics(defaultFormat);
  auto alignAt = [&](std::size_t i) { return i < n ? text.runs()[run_[i]].format.align : defaultFormat.align; };

  std::size_t i = 0;
  // Alignment is read at the start of the text and after each line break, so wrapped lines keep
  // the one of their paragraph's first character.
  TextAlign align = alignAt(0);
  while (true) {
    const std::size_t lineBegin = i;
    std::size_t lastBreak = 0;
    int x = 0;
    bool done = false;
    for (std::size_t j = lineBegin;; ++j) {
      // Text that ends in a line break comes here with lineBegin == n and gets a final empty line
      // for the caret.
      if (j == n) {
        endLine(lineBegin, n, align, text, runMetrics, emptyMetrics);
        done = true;
        break;
      }
      const char32_t c = chars_[j];
      if (c == U'\n') {
        endLine(lineBegin, j, align, text, runMetrics, emptyMetrics);
        i = j + 1;
        align = alignAt(i);
        break;
      }
      if (j > lineBegin && canBreakBefore(chars_[j - 1], c)) lastBreak = j;
      // White space may hang over the edge without wrapping. Requiring j > lineBegin puts at least
      // one character on each line, so the loop advances even at width 0.
      if (wordWrap && j > lineBegin && !isWhiteSpace(c) && x + advance_[j] > wrapWidth) {
        // Wrap at the last break opportunity; a word wider than the line is cut where it overflows.
        i = lastBreak > lineBegin ? lastBreak : j;
        endLine(lineBegin, i, align, text, runMetrics, emptyMetrics);
        break;
      }
      x_[j] = x;
      x += advance_[j];
    }
    if (done) break;
  }
  // Empty text measures 0 high although its single line has a height.
  textHeight_ = n == 0 ? 0 : nextTop_;
}

void TextLayout::endLine(std::size_t begin, std::size_t end, TextAlign align, const StyledText& text,
                         const std::vector<LineMetrics>& runMetrics, const LineMetrics& emptyMetrics) {
  TextLine line;
  line.begin = begin;
  line.end = end;
  line.align = align;
  line.top = nextTop_;
  std::size_t last = end;
  while (last > begin && isWhiteSpace(chars_[last - 1])) --last;
  // Trailing white space is left out of the width, so it doesn't shift centred or right-aligned
  // lines.
  line.width = last > begin ? x_[last - 1] + advance_[last - 1] : 0;
  if (begin == end) {
    // An empty line takes the height of its line break's format, or the default one at the end.
    const LineMetrics m = begin < chars_.size() ? runMetrics[run_[begin]]
                          : text.runs().empty() ? emptyMetrics
                                                : runMetrics.back();
    line.ascent = m.ascent;
    line.descent = m.descent;
  } else {
    for (std::size_t k = begin; k < end; ++k) {
      if (k > begin && run_[k] == run_[k - 1]) continue;
      line.ascent = std::max(line.ascent, runMetrics[run_[k]].ascent);
      line.descent = std::max(line.descent, runMetrics[run_[k]].descent);
    }
  }
  nextTop_ += line.height();
  textWidth_ = std::max(textWidth_, line.width);
  lines_.push_back(line);
}

int TextLayout::lineX(const TextLine& line, int contentWidth) const {
  switch (line.align) {
    case TextAlign::Center:
      return (contentWidth - line.width) / 2;
    case TextAlign::Right:
      return contentWidth - line.width;
    case TextAlign::Left:
      break;
  }
  return 0;
}

std::size_t TextLayout::lineOf(std::size_t index) const {
  // Finds the last line starting at or before the index. Where a line wrapped, its end equals the
  // next line's begin, and that index belongs to the next line.
  auto it = std::upper_bound(lines_.begin(), lines_.end(), index,
                             [](std::size_t i, const TextLine& line) { return i < line.begin; });
  return it == lines_.begin() ? 0 : static_cast<std::size_t>(it - lines_.begin() - 1);
}

std::size_t TextLayout::lineAtY(int y) const {
  // A y above the text gives the first line, and one below it the last.
  auto it = std::upper_bound(lines_.begin(), lines_.end(), y, [](int v, const TextLine& line) { return v < line.top; });
  return it == lines_.begin() ? 0 : static_cast<std::size_t>(it - lines_.begin() - 1);
}

std::size_t TextLayout::caretIndexAt(int x, int y, int contentWidth) const {
  const TextLine& line = lines_[lineAtY(y)];
  const int lx = x - lineX(line, contentWidth);
  for (std::size_t k = line.begin; k < line.end; ++k) {
    // The caret goes before the first character whose middle lies right of the point: for x 20 and
    // advance 10, 24 gives k and 25 moves on.
    if (lx < x_[k] + advance_[k] / 2) return k;
  }
  return line.end;
}

std::optional<std::size_t> TextLayout::charIndexAt(int x, int y, int contentWidth) const {
  const TextLine& line = lines_[lineAtY(y)];
  // The line lookup clamps to the nearest line, so points above or below the text are rejected
  // here.
  if (y < line.top || y >= line.top + line.height()) return std::nullopt;
  const int lx = x - lineX(line, contentWidth);
  for (std::size_t k = line.begin; k < line.end; ++k) {
    if (lx >= x_[k] && lx < x_[k] + advance_[k]) return k;
  }
  return std::nullopt;
}

CaretBox TextLayout::caretBox(std::size_t index, int contentWidth) const {
  index = std::min(index, chars_.size());
  CaretBox box;
  box.line = lineOf(index);
  const TextLine& line = lines_[box.line];
  int x = 0;
  if (index > line.begin) {
    // An index on the line break itself puts the caret after the line's last character.
    const std::size_t k = std::min(index, line.end) - 1;
    x = x_[k] + advance_[k];
  }
  box.x = lineX(line, contentWidth) + x;
  box.top = line.top;
  box.height = line.height();
  return box;
}

// Counts whole lines that fit, from the bottom up. Five lines of 10 in a view of 25: two fit, so
// the result is 4.
int TextLayout::maxScrollV(int viewHeight) const {
  int height = 0;
  std::size_t first = lines_.size();
  while (first > 0 && height + lines_[first - 1].height() <= viewHeight) height += lines_[--first].height();
  if (first == lines_.size() && first > 0) --first;  // a line taller than the view still shows
  return static_cast<int>(first) + 1;
}

int TextLayout::bottomScrollV(int scrollV, int viewHeight) const {
  const std::size_t first = static_cast<std::size_t>(std::clamp(scrollV, 1, static_cast<int>(lines_.size())) - 1);
  std::size_t last = first;
  // The first line counts even when taller than the view; later ones only if they fit whole.
  int height = lines_[first].height();
  while (last + 1 < lines_.size() && height + lines_[last + 1].height() <= viewHeight)
    height += lines_[++last].height();
  return static_cast<int>(last) + 1;
}

}  // namespace platform
