#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// A long list of plain words joined with "|" (the banned-word list), searched through a tree of their
// characters instead of trying every word at every place. It answers exactly as the regular expression
// would: the leftmost match, and at that place the word that comes first in the list.
class LiteralAlternation {
 public:
  // Nothing unless every alternative is plain text (no character with a meaning in a pattern) and, when
  // case is ignored, made only of characters whose case this matcher knows (ASCII, CJK and the like).
  static std::optional<LiteralAlternation> build(const std::vector<std::string_view>& alternatives,
                                                 bool caseInsensitive);

  // Byte range of the match, searching from the character boundary `from`.
  std::optional<std::pair<std::size_t, std::size_t>> find(std::string_view subject, std::size_t from) const;

 private:
  static constexpr std::uint32_t kNoWord = UINT32_MAX;

  explicit LiteralAlternation(bool caseInsensitive) : caseInsensitive_(caseInsensitive) {}
  char32_t fold(char32_t c) const;
  static std::uint64_t edgeKey(std::uint32_t node, char32_t c) { return (std::uint64_t{node} << 21) | c; }

  bool caseInsensitive_;
  std::vector<std::uint32_t> wordAt_{kNoWord};  // per node: the first word ending there
  std::unordered_map<std::uint64_t, std::uint32_t> edges_;
};

}  // namespace platform
