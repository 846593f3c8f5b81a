/*
 * Turns the banned-word list into one regular expression at construction, then searches and masks
 * text with it. The constructor first compiles the cleaned alternatives; if that fails, it splits
 * the list at each bar, escapes the words and compiles again. Both queries turn away an empty list
 * before they touch the expression.
 */
#include "app/view/common/BanWordPattern.h"

#include <vector>

#include "platform/codec/RegexAlternatives.h"
#include "platform/codec/Utf8.h"

namespace app {
namespace {

std::string joinNonEmpty(const std::vector<std::string_view>& words, std::string_view prefix, std::string_view suffix,
                         bool escape) {
  std::string joined;
  for (std::string_view word : words) {
    // Tested before the prefix and suffix go on, as these would make an empty piece look like a
    // word.
    if (word.empty()) {
      continue;
    }
    if (!joined.empty()) {
      joined += '|';
    }
    joined += prefix;
    for (char c : word) {
      if (escape && std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) {
        joined += '\\';
      }
      joined += c;
    }
    joined += suffix;
  }
  return joined;
}

// The list as it was joined: every "|" separates two words.
std::vector<std::string_view> literalWords(std::string_view pattern) {
  std::vector<std::string_view> words;
  std::size_t from = 0;
  // With "<=", the list "a|" yields "a" and then an empty last word; from then passes the size and
  // the loop ends.
  while (from <= pattern.size()) {
    const std::size_t bar = pattern.find('|', from);
    const std::size_t end = bar == std::string_view::npos ? pattern.size() : bar;
    words.push_back(pattern.substr(from, end - from));
    from = end + 1;
  }
  return words;
}

}  // namespace

BanWordPattern::BanWordPattern(std::string_view pattern) : pattern_(pattern) {
  const platform::RegexAlternatives alternatives = platform::splitRegexAlternatives(pattern);
  const std::string joined = joinNonEmpty(alternatives.pieces, alternatives.prefix, alternatives.suffix, false);
  empty_ = joined.empty();
  if (empty_) {
    return;
  }
  words_ = platform::Regex::compile(joined);
  if (words_.valid()) {
    return;
  }
  literal_ = true;
  error_ = words_.error();
  const std::string literal = joinNonEmpty(literalWords(pattern), {}, {}, true);
  empty_ = literal.empty();
  words_ = platform::Regex::compile(literal);
}

bool BanWordPattern::search(std::string_view text) const {
  if (empty_ || !words_.valid()) {
    return false;
  }
  // A word that matches the empty text (a pattern such as "x*") bans nothing where it matches nothing.
  for (std::size_t from = 0; from <= text.size();) {
    const auto match = words_.find(text, from);
    if (!match) {
      return false;
    }
    if (match->end() > match->begin()) {
      return true;
    }
    // Steps one whole character past an empty match: "x*" on "abx" matches nothing at 0 and 1,
    // then "x" at 2. At the end of the text the added 1 ends the loop.
    from = match->end() + (match->end() < text.size() ? platform::nextUtf8Char(text, match->end()).length : 1);
  }
  return false;
}

std::string BanWordPattern::mask(std::string_view text) const {
  if (empty_ || !words_.valid()) {
    return std::string(text);
  }
  return words_.replaceAll(text, [](std::string_view, const platform::RegexMatch& match) {
    return std::string(match.end() > match.begin() ? "*" : "");
  });
}

}  // namespace app
