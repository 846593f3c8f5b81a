// Garbage mark-up must parse and lay out without crashing, and both must keep their own invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tests/platform/display/FakeFontMetrics.h"
#include "platform/display/HtmlText.h"
#include "platform/display/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the wrap width (and whether it wraps); the rest is the mark-up.
  const int width = data[0] & 0x7F;
  const bool wrap = (data[0] & 0x80) != 0;
  const std::string_view html(reinterpret_cast<const char*>(data + 1), size - 1);
  platform::TextFormat base;
  const auto text = platform::HtmlText::parse(html, base);
  std::size_t length = 0;
  for (const auto& run : text.runs()) {
    if (run.text.empty()) std::abort();
    if (run.format.size < 1 || run.format.size > 128 || run.format.color > 0xFFFFFF) std::abort();
    length += run.text.size();
  }
  if (length != text.length() || length > html.size()) std::abort();

  testsupport::FakeFontMetrics metrics;
  platform::TextLayout layout;
  layout.layout(text, metrics, base, width, wrap);
  const auto& lines = layout.lines();
  if (lines.empty()) std::abort();
  std::size_t previousEnd = 0;
  for (const auto& line : lines) {
    if (line.begin < previousEnd || line.end < line.begin || line.end > length) std::abort();
    if (wrap && line.width > width && line.end - line.begin > 1) {
      // Only a single character, or one followed by blanks, may be wider than the line.
      std::size_t visible = line.end;
      while (visible > line.begin && platform::isWhiteSpace(layout.chars()[visible - 1])) --visible;
      if (visible - line.begin > 1) std::abort();
    }
    previousEnd = line.end;
  }
  const auto caret = layout.caretIndexAt(width / 2, layout.textHeight() / 2, width);
  if (caret > length) std::abort();
  return 0;
}
