#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/TextFormat.h"

namespace platform {

struct TextRun {
  std::u32string text;
  TextFormat format;
  bool operator==(const TextRun&) const = default;
};

// Formatted text as runs; a U+000A inside a run is a line break. Neighbouring runs always differ in
// format, so a renderer draws one piece per run and line.
class StyledText {
 public:
  StyledText() = default;
  StyledText(std::u32string_view text, const TextFormat& format);

  void append(std::u32string_view text, const TextFormat& format);
  // Adds a line break, in the format of the text it ends, unless the text is empty or already ends
  // with one (paragraph boundaries).
  void breakLine();
  void clear();
  // Changes the format of every run (neighbours that become alike merge).
  void restyle(const std::function<void(TextFormat&)>& change);

  const std::vector<TextRun>& runs() const { return runs_; }
  std::size_t length() const { return length_; }
  bool empty() const { return length_ == 0; }
  std::u32string plain() const;
  // The run holding character index (clamped to the last run); none when the text is empty.
  const TextRun* runAt(std::size_t index) const;
  // The text with characters [begin, end) removed and `text` put in their place in `format`.
  void replace(std::size_t begin, std::size_t end, std::u32string_view text, const TextFormat& format);

  bool operator==(const StyledText&) const = default;

 private:
  std::vector<TextRun> runs_;
  std::size_t length_ = 0;
};

}  // namespace platform
