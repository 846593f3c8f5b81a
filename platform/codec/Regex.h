#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RegexOptions {
  bool caseInsensitive = false;
  // Backtracking steps one match may take; a pattern that would take more fails that match.
  std::uint32_t matchLimit = 10'000'000;
};

// One match: byte ranges into the searched text. Group 0 is the whole match; a group that took no part is
// npos..npos.
struct RegexMatch {
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  std::vector<std::pair<std::size_t, std::size_t>> groups;

  std::size_t begin() const { return groups[0].first; }
  std::size_t end() const { return groups[0].second; }
  // The text of a group, empty when it took no part or does not exist.
  std::string_view group(std::string_view subject, std::size_t index) const;
};

// A regular expression over UTF-8 text (PCRE2 in UTF mode, JIT-compiled where the machine allows), so that
// classes and alternatives act per character, not per byte. Invalid UTF-8 in a searched text never matches
// and never fails. A pattern that does not compile gives an invalid Regex with the reason in error().
// Matching reuses buffers held by the Regex, so one Regex serves one thread.
class Regex {
 public:
  static Regex compile(std::string_view pattern, RegexOptions options = {});

  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;
  ~Regex();

  bool valid() const { return code_ != nullptr; }
  const std::string& error() const { return error_; }

  // The first match starting at or after byte `from`. Nothing when there is none, when the Regex is
  // invalid, or when the match failed (the match limit reached: one diagnostic line).
  std::optional<RegexMatch> find(std::string_view subject, std::size_t from = 0) const;
  // A match anywhere in the text.
  bool search(std::string_view subject) const { return find(subject).has_value(); }
  // Every non-overlapping match replaced by what `replacement` returns for it, left to right.
  std::string replaceAll(
      std::string_view subject,
      const std::function<std::string(std::string_view subject, const RegexMatch&)>& replacement) const;
  std::string replaceAll(std::string_view subject, std::string_view literal) const;

 private:
  struct Code;
  Regex() = default;

  std::unique_ptr<Code> code_;
  std::string error_;
};

}  // namespace platform
