#include "app/view/fight/ChatBanWords.h"

#include <vector>

#include "app/control/DebugLog.h"
#include "platform/codec/RegexAlternatives.h"

namespace app {
namespace {

std::string joinNonEmpty(const std::vector<std::string_view>& words, std::string_view prefix, std::string_view suffix,
                         bool escape) {
  std::string joined;
  for (std::string_view word : words) {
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
  while (from <= pattern.size()) {
    const std::size_t bar = pattern.find('|', from);
    const std::size_t end = bar == std::string_view::npos ? pattern.size() : bar;
    words.push_back(pattern.substr(from, end - from));
    from = end + 1;
  }
  return words;
}

}  // namespace

void ChatBanWords::compile(std::string_view pattern) {
  pattern_ = pattern;
  compiled_ = true;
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
  DebugLog::debug("违禁词表不是正确的正则表达式，按原文匹配：" + words_.error());
  const std::string literal = joinNonEmpty(literalWords(pattern), {}, {}, true);
  empty_ = literal.empty();
  words_ = platform::Regex::compile(literal);
}

std::string ChatBanWords::mask(std::string_view pattern, std::string_view line) {
  if (!compiled_ || pattern != pattern_) {
    compile(pattern);
  }
  if (empty_ || !words_.valid()) {
    return std::string(line);
  }
  // A word that matches the empty text (a pattern such as "x*") masks nothing where it matches nothing.
  return words_.replaceAll(line, [](std::string_view, const platform::RegexMatch& match) {
    return std::string(match.end() > match.begin() ? "*" : "");
  });
}

}  // namespace app
