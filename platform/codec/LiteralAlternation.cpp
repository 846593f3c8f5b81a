/*
 * Stores a word list as a tree of characters and scans text with it. build() walks each word from
 * node 0, adding edges keyed by node and folded character, and notes the word's list index at its
 * last node. find() folds the text the same way and follows those edges from one start after
 * another. A lower index means higher priority, so an earlier word beats a longer one.
 */
#include "platform/codec/LiteralAlternation.h"

#include "platform/codec/Utf8.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::string_view kPatternSyntax = "\\^$.[]|()?*+{}";

// Characters without case, or with only ASCII case, so that folding ASCII (and the two characters that
// fold onto ASCII letters) matches what the regular-expression engine does.
bool caseKnown(char32_t c) {
  // The gaps after U+FF20 and U+FF40 are the fullwidth letters, which have case that fold() does
  // not handle.
  return c < 0x80 || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF01 && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65) || c >= 0x20000;
}

}  // namespace

char32_t LiteralAlternation::fold(char32_t c) const {
  if (!caseInsensitive_) return c;
  if (c >= 'A' && c <= 'Z') return c + ('a' - 'A');
  if (c == 0x212A) return 'k';  // KELVIN SIGN
  if (c == 0x017F) return 's';  // LATIN SMALL LETTER LONG S
  return c;
}

std::optional<LiteralAlternation> LiteralAlternation::build(const std::vector<std::string_view>& alternatives,
                                                            bool caseInsensitive) {
  LiteralAlternation tree(caseInsensitive);
  for (std::size_t index = 0; index < alternatives.size(); ++index) {
    const std::string_view word = alternatives[index];
    if (word.find_first_of(kPatternSyntax) != std::string_view::npos) return std::nullopt;
    std::uint32_t node = 0;
    for (std::size_t at = 0; at < word.size();) {
      const Utf8Char c = nextUtf8Char(word, at);
      if (!c.valid || (caseInsensitive && !caseKnown(c.codePoint))) return std::nullopt;
      // A new node takes the current size of wordAt_ as its number, so the push_back below must
      // follow at once. The first word "ab" makes node 1 for "a" and node 2 for "b".
      const auto [edge, added] = tree.edges_.try_emplace(edgeKey(node, tree.fold(c.codePoint)),
                                                         static_cast<std::uint32_t>(tree.wordAt_.size()));
      if (added) tree.wordAt_.push_back(kNoWord);
      node = edge->second;
      at += c.length;
    }
    // A repeated word keeps its first index. An empty word ends at node 0.
    tree.wordAt_[node] = std::min(tree.wordAt_[node], static_cast<std::uint32_t>(index));
  }
  return tree;
}

std::optional<std::pair<std::size_t, std::size_t>> LiteralAlternation::find(std::string_view subject,
                                                                            std::size_t from) const {
  for (std::size_t start = from; start <= subject.size();) {
    // Node 0 holds an index only if the list has an empty word, which then matches here with zero
    // length.
    std::uint32_t best = wordAt_[0];
    std::size_t bestEnd = start;
    std::uint32_t node = 0;
    for (std::size_t at = start; at < subject.size();) {
      const Utf8Char c = nextUtf8Char(subject, at);
      // No match runs across an invalid byte.
      if (!c.valid) break;
      const auto edge = edges_.find(edgeKey(node, fold(c.codePoint)));
      if (edge == edges_.end()) break;
      node = edge->second;
      at += c.length;
      // For "ab|abc" in "abcd", "ab" sets best to 0 and "abc" with index 1 cannot replace it. For
      // "abc|ab", "ab" sets 1 and the walk goes on to "abc" with 0.
      if (wordAt_[node] < best) {
        best = wordAt_[node];
        bestEnd = at;
      }
    }
    if (best != kNoWord) return std::pair(start, bestEnd);
    // The end of the text is tried once, for the empty word, and nothing is read beyond it.
    if (start == subject.size()) break;
    start += nextUtf8Char(subject, start).length;
  }
  return std::nullopt;
}

}  // namespace platform
