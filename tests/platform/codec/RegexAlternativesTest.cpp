/*
 * Checks that a pattern is divided only at "|" signs outside classes, groups, escapes and quotes.
 * One plain group around the whole pattern is taken off, and its brackets come back as prefix and
 * suffix to put around the pieces.
 */
#include "platform/codec/RegexAlternatives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RegexAlternatives, SplitsOnlyAtTheTopLevel) {
  struct Case {
    std::string pattern;
    std::string prefix;
    std::vector<std::string> pieces;
  };
  // A "]" that comes first in a class is literal, so "[]|]" is still open at its "|". "(a|b)+"
  // stays whole because the quantifier applies to the group.
  const std::vector<Case> cases = {
      {"a|b|c", "", {"a", "b", "c"}},
      {"a|(b|c)|d", "", {"a", "(b|c)", "d"}},
      {"[|]|x", "", {"[|]", "x"}},
      {"[]|]|x", "", {"[]|]", "x"}},
      {"[^]|]|x", "", {"[^]|]", "x"}},
      {"[[:alpha:]|]|x", "", {"[[:alpha:]|]", "x"}},
      {"a\\|b|c", "", {"a\\|b", "c"}},
      {"\\Qa|b\\E|c", "", {"\\Qa|b\\E", "c"}},
      {"(a|b)", "(", {"a", "b"}},
      {"(a|b)+", "", {"(a|b)+"}},
      {"(a)|(b)", "", {"(a)", "(b)"}},
      {"(a)(b|c)", "", {"(a)(b|c)"}},
      {"(?:a|b)", "", {"(?:a|b)"}},
      {"a||", "", {"a", "", ""}},
      {"", "", {""}},
  };
  for (const Case& c : cases) {
    const platform::RegexAlternatives split = platform::splitRegexAlternatives(c.pattern);
    EXPECT_EQ(split.prefix, c.prefix) << c.pattern;
    EXPECT_EQ(split.suffix, c.prefix.empty() ? "" : ")") << c.pattern;
    EXPECT_EQ(std::vector<std::string>(split.pieces.begin(), split.pieces.end()), c.pieces) << c.pattern;
  }
}

}  // namespace
