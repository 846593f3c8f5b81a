/*
 * Stores text as formatted runs and keeps three rules: no run is empty, neighbours differ in
 * format, and length_ is the sum of the run lengths. append() upholds them, and restyle() and
 * replace() build a fresh text through it, so they need no merging of their own.
 */
#include "platform/display/StyledText.h"

#include <algorithm>

namespace platform {

StyledText::StyledText(std::u32string_view text, const TextFormat& format) { append(text, format); }

void StyledText::append(std::u32string_view text, const TextFormat& format) {
  if (text.empty()) return;
  if (!runs_.empty() && runs_.back().format == format) {
    runs_.back().text.append(text);
  } else {
    runs_.push_back({std::u32string(text), format});
  }
  length_ += text.size();
}

void StyledText::breakLine() {
  // Calling back() on the run's text relies on append() having ignored empty text.
  if (runs_.empty() || runs_.back().text.back() == U'\n') return;
  runs_.back().text.push_back(U'\n');
  ++length_;
}

void StyledText::clear() {
  runs_.clear();
  length_ = 0;
}

void StyledText::restyle(const std::function<void(TextFormat&)>& change) {
  StyledText out;
  for (auto& run : runs_) {
    change(run.format);
    out.append(run.text, run.format);
  }
  *this = std::move(out);
}

std::u32string StyledText::plain() const {
  std::u32string out;
  out.reserve(length_);
  for (const auto& run : runs_) out += run.text;
  return out;
}

const TextRun* StyledText::runAt(std::size_t index) const {
  for (const auto& run : runs_) {
    if (index < run.text.size()) return &run;
    index -= run.text.size();
  }
  return runs_.empty() ? nullptr : &runs_.back();
}

// Walks the runs once. Replacing [2, 4) with X in a single run abcdef appends ab, then X, then ef.
void StyledText::replace(std::size_t begin, std::size_t end, std::u32string_view text, const TextFormat& format) {
  begin = std::min(begin, length_);
  end = std::clamp(end, begin, length_);
  StyledText out;
  std::size_t pos = 0;
  bool inserted = false;
  for (const auto& run : runs_) {
    const std::size_t runEnd = pos + run.text.size();
    if (pos < begin) out.append(std::u32string_view(run.text).substr(0, std::min(begin, runEnd) - pos), run.format);
    if (!inserted && runEnd >= begin) {
      out.append(text, format);
      inserted = true;
    }
    if (runEnd > end) {
      const std::size_t from = std::max(end, pos) - pos;
      out.append(std::u32string_view(run.text).substr(from), run.format);
    }
    pos = runEnd;
  }
  // Reached without an insertion only when there are no runs: begin is clamped to the length,
  // which is where the last run ends.
  if (!inserted) out.append(text, format);
  *this = std::move(out);
}

}  // namespace platform
