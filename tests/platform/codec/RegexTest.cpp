/*
 * Exercises compiling, searching, finding and replacing on UTF-8 text: errors reported by the
 * object, matching by character, groups, the match limit and damaged subjects. Matches are byte
 * offsets into the subject, which callers pass again to read a group. Long lists of alternatives
 * get tests of their own, because they may be held in several parts or as a word tree and must
 * still answer as one pattern would.
 */
#include "platform/codec/Regex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Regex;
using platform::RegexOptions;

constexpr RegexOptions kCaseless{.caseInsensitive = true};

TEST(Regex, PatternThatDoesNotCompileIsReportedNotFatal) {
  // In order: an open group, an open class, a reversed count, a quantifier with nothing before it,
  // a group name used twice, a lone backslash and invalid UTF-8.
  for (const char* bad : {"(", "[a-", "a{2,1}", "*x", "(?<n>a)(?<n>b)", "\\", "\xFF"}) {
    const Regex regex = Regex::compile(bad);
    EXPECT_FALSE(regex.valid()) << bad;
    EXPECT_FALSE(regex.error().empty()) << bad;
    // A pattern that failed stays usable: it matches nothing, and replacing returns the subject
    // unchanged.
    EXPECT_FALSE(regex.search("anything")) << bad;
    EXPECT_EQ(regex.replaceAll("abc", "*"), "abc") << bad;
  }
}

TEST(Regex, CaseInsensitiveOptionCoversAsciiAndOtherScripts) {
  struct Case {
    const char* pattern;
    const char* subject;
    bool caseless;
    bool matches;
  };
  // The same pairs appear with the option on and off, so a regex that ignored case regardless
  // would fail too.
  const std::vector<Case> cases = {
      {"abc", "xABCx", true, true},   {"abc", "xABCx", false, false}, {"ä", "Ä", true, true},
      {"FONT", "<font>", true, true}, {"Ω", "ω", true, true},         {"Ω", "ω", false, false},
  };
  for (const Case& c : cases) {
    const Regex regex = Regex::compile(c.pattern, {.caseInsensitive = c.caseless});
    ASSERT_TRUE(regex.valid()) << regex.error();
    EXPECT_EQ(regex.search(c.subject), c.matches) << c.pattern << " in " << c.subject;
  }
}

// 中 is three bytes in UTF-8. If a dot took a single byte, "^.$" would miss it; matching by
// character also makes "^..$" fail on it.
TEST(Regex, ClassesActPerCharacterOnChineseText) {
  struct Case {
    const char* pattern;
    const char* subject;
    const char* firstMatch;  // nullptr: no match
  };
  const std::vector<Case> cases = {
      {"[^<]+", "中文<b>", "中文"},      {"^.$", "中", "中"},   {"^..$", "中", nullptr},
      {"[中国]+", "我爱中国人", "中国"}, {"[^中]", "中a", "a"}, {"\\d+", "第12局", "12"},
      {"国.", "中国人", "国人"},
  };
  for (const Case& c : cases) {
    const Regex regex = Regex::compile(c.pattern);
    ASSERT_TRUE(regex.valid()) << regex.error();
    const auto match = regex.find(c.subject);
    if (c.firstMatch == nullptr) {
      EXPECT_FALSE(match.has_value()) << c.pattern;
    } else {
      ASSERT_TRUE(match.has_value()) << c.pattern;
      EXPECT_EQ(match->group(c.subject, 0), c.firstMatch) << c.pattern;
    }
  }
}

// The dot in "管理." is a wildcard and not a full stop, so the word needs one more character: 管理员
// matches and 管理 alone does not.
TEST(Regex, BannedWordPatternOfUnescapedAlternatives) {
  const Regex banned = Regex::compile("赌博|色情|fuck|管理.", kCaseless);
  ASSERT_TRUE(banned.valid());
  EXPECT_TRUE(banned.search("我FUCK你"));
  EXPECT_TRUE(banned.search("小赌博王"));
  EXPECT_TRUE(banned.search("管理员"));
  EXPECT_FALSE(banned.search("管理"));
  EXPECT_FALSE(banned.search("正常玩家"));
  const Regex chat = Regex::compile("(赌博|色情|fuck)", kCaseless);
  EXPECT_EQ(chat.replaceAll("来赌博看色情 Fuck!", "*"), "来*看* *!");
}

// In Perl-style engines "$" also matches before a final newline by default; here that must not
// happen.
TEST(Regex, DollarMatchesOnlyAtTheVeryEnd) {
  EXPECT_FALSE(Regex::compile("a$").search("a\n"));
  EXPECT_TRUE(Regex::compile("a$").search("ba"));
}

TEST(Regex, EmptyPatternMatchesEverywhere) {
  const Regex empty = Regex::compile("");
  ASSERT_TRUE(empty.valid());
  EXPECT_TRUE(empty.search("玩家"));
  EXPECT_TRUE(empty.search(""));
}

TEST(Regex, EmptyMatchesInReplaceStepOverWholeCharacters) {
  // Empty matches lie at byte 0, after 中 at byte 3 and at the end, byte 4. Stepping a single byte
  // after the first would land inside 中 and tear it apart.
  EXPECT_EQ(Regex::compile("x*").replaceAll("中b", "-"), "-中-b-");
  // The run "aa" is replaced once, then the empty match at the end of the subject adds a second
  // dash.
  EXPECT_EQ(Regex::compile("a*").replaceAll("baa", "-"), "-b--");
}

TEST(Regex, ReplacementSeesGroups) {
  const Regex color = Regex::compile("<font color=\"#([0-9a-f]+)\">", kCaseless);
  const std::string subject = "<FONT COLOR=\"#FF00\">红</font><font color=\"#1\">";
  // The callback gets the subject along with the match, since the match alone has offsets and no
  // text.
  const std::string out = color.replaceAll(subject, [](std::string_view s, const platform::RegexMatch& m) {
    return "[" + std::string(m.group(s, 1)) + "]";
  });
  EXPECT_EQ(out, "[FF00]红</font>[1]");
}

TEST(Regex, OptionalGroupThatTookNoPartIsEmpty) {
  const Regex regex = Regex::compile("(a)|(b)");
  const auto match = regex.find("b");
  ASSERT_TRUE(match.has_value());
  // npos tells a group that took no part from one that matched an empty text; group() gives "" for
  // both, and for a number the pattern does not have.
  EXPECT_EQ(match->groups[1].first, platform::RegexMatch::npos);
  EXPECT_EQ(match->group("b", 1), "");
  EXPECT_EQ(match->group("b", 2), "b");
  EXPECT_EQ(match->group("b", 9), "");
}

// Forty a's can be divided between the nested quantifiers in about 2^39 ways, and the final b
// makes all of them fail. Reaching the limit counts as no match, and the same regex still answers
// an easy subject.
TEST(Regex, MatchLimitEndsARunawayMatchWithoutACrash) {
  const Regex runaway = Regex::compile("(a+)+$", {.matchLimit = 10'000});
  ASSERT_TRUE(runaway.valid());
  EXPECT_FALSE(runaway.search(std::string(40, 'a') + "b"));
  EXPECT_TRUE(runaway.search("aaa"));
}

TEST(Regex, InvalidUtf8InTheSubjectNeverMatchesOrFails) {
  const Regex regex = Regex::compile(".");
  // The literal is split because a hex escape takes as many hex digits as follow: "\xFEa" would be
  // read as one number.
  const std::string subject =
      "\xFF\xFE"
      "a\xE4\xB8";
  const auto match = regex.find(subject);
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(match->group(subject, 0), "a");
  // Bytes that are not valid UTF-8 are copied through untouched; the dot replaces the a alone.
  EXPECT_EQ(regex.replaceAll(subject, "*"), "\xFF\xFE*\xE4\xB8");
}

// The offset says where the search starts, but the result counts from the start of the subject: 2,
// not 1. An offset past the end gives no match.
TEST(Regex, FindFromAnOffsetAndPastTheEnd) {
  const Regex regex = Regex::compile("a");
  const auto second = regex.find("a-a", 1);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->begin(), 2u);
  EXPECT_FALSE(regex.find("a", 5).has_value());
}

TEST(Regex, TenThousandAlternativesCompileAndMatch) {
  std::string pattern;
  for (int i = 0; i < 10'000; ++i) {
    if (i > 0) pattern += '|';
    pattern += "词" + std::to_string(i) + "语";
  }
  const Regex banned = Regex::compile(pattern, kCaseless);
  ASSERT_TRUE(banned.valid()) << banned.error();
  EXPECT_TRUE(banned.search("前面词9999语后面"));
  EXPECT_TRUE(banned.search("前面词0语后面"));
  // 词1000语 is in the list, but here another 0 stands where 语 would have to be.
  EXPECT_FALSE(banned.search("前面词10000语后面"));
  const Regex grouped = Regex::compile("(" + pattern + ")", kCaseless);
  ASSERT_TRUE(grouped.valid()) << grouped.error();
  EXPECT_EQ(grouped.replaceAll("a词5语b词9998语c", "*"), "a*b*c");
}

TEST(Regex, AlternativesSplitForSizeKeepLeftmostFirstOrder) {
  // Enough alternatives that the pattern is held in several parts; the answer must stay as one pattern's.
  std::string pattern = "长词|长";
  for (int i = 0; i < 12'000; ++i) pattern += "|填充" + std::to_string(i) + "号";
  pattern += "|长词很长|b";
  const Regex regex = Regex::compile(pattern);
  ASSERT_TRUE(regex.valid()) << regex.error();
  const std::string subject = "ab长词很长";
  const auto first = regex.find(subject);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->group(subject, 0), "b");  // leftmost, though its alternative is last
  // From byte 2 three alternatives fit: 长词, 长 and 长词很长. The first in the pattern wins, not the
  // longest, even though the longest stands at the far end of the list.
  const auto second = regex.find(subject, first->end());
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->group(subject, 0), "长词");  // the earlier alternative at the same place
}

// With no "|" at the top level there is nowhere to divide this pattern, so its size has to surface
// as a compile error.
TEST(Regex, LargePatternWithOneAlternativeTooLargeIsReported) {
  std::string pattern;
  for (int i = 0; i < 40'000; ++i) pattern += "(x)";
  const Regex regex = Regex::compile(pattern);
  EXPECT_FALSE(regex.valid());
  EXPECT_FALSE(regex.error().empty());
}

}  // namespace

namespace {

// A long word list goes through the word tree; the same words each wrapped in "(?:...)" go through the
// engine. Both must give the same matches, including which of two words starting at one place wins.
std::string wordList(const std::vector<std::string>& words, bool wrap) {
  // Words are inserted unescaped, so they must hold no pattern characters. The wrapping group does
  // not capture, which keeps the group numbers equal in both forms.
  std::string pattern;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) pattern += '|';
    pattern += wrap ? "(?:" + words[i] + ")" : words[i];
  }
  return pattern;
}

std::vector<std::pair<std::size_t, std::size_t>> allMatches(const Regex& regex, std::string_view subject) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  // The bound includes the subject's size, so an empty match at the very end is collected as well.
  for (std::size_t at = 0; at <= subject.size();) {
    const auto match = regex.find(subject, at);
    if (!match) break;
    out.emplace_back(match->begin(), match->end());
    // After an empty match the search moves on by one byte, since starting again at the same place
    // would never end. That may fall inside a character, but both regexes are asked from the same
    // offsets.
    at = match->end() > match->begin() ? match->end() : match->end() + 1;
  }
  return out;
}

TEST(Regex, WordTreeAnswersAsTheEngineDoes) {
  const std::vector<std::string> pieces = {"中", "国", "人", "a", "B", "k", "s", "1", " "};
  std::uint32_t state = 99;
  // The fixed start value makes the lists the same on each run. The low bits of such a generator
  // repeat quickly, so the upper half is used.
  const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 20; ++round) {
    std::vector<std::string> words;
    for (int w = 0; w < 100; ++w) {
      std::string word;
      // Words of one to three pieces from nine are often repeated or the beginning of another,
      // which puts the order of alternatives to the test.
      const int length = 1 + static_cast<int>(next() % 3);
      for (int c = 0; c < length; ++c) word += pieces[next() % pieces.size()];
      words.push_back(word);
    }
    // An empty alternative matches anywhere, so no word listed after it can win.
    if (round % 5 == 0) words.insert(words.begin() + 50, "");  // an empty line in the list
    std::string subject;
    for (int c = 0; c < 60; ++c) subject += pieces[next() % pieces.size()];
    subject += "K\u212A\u017FS\xFF";  // KELVIN SIGN and LONG S fold onto k and s; then a stray byte
    for (const bool caseless : {false, true}) {
      for (const bool grouped : {false, true}) {
        const std::string tree = grouped ? "(" + wordList(words, false) + ")" : wordList(words, false);
        const std::string engine = grouped ? "(" + wordList(words, true) + ")" : wordList(words, true);
        const Regex a = Regex::compile(tree, {.caseInsensitive = caseless});
        const Regex b = Regex::compile(engine, {.caseInsensitive = caseless});
        ASSERT_TRUE(a.valid() && b.valid());
        EXPECT_EQ(allMatches(a, subject), allMatches(b, subject)) << round << caseless << grouped;
        EXPECT_EQ(a.replaceAll(subject, "*"), b.replaceAll(subject, "*")) << round << caseless << grouped;
        // The captured group in the grouped form must be counted by both, not just matched over
        // the same range.
        EXPECT_EQ(a.find(subject)->groups.size(), b.find(subject)->groups.size());
      }
    }
  }
}

TEST(Regex, WordListWithCasedLettersBeyondAsciiStillMatchesCaselessly) {
  // The filler brings the list to the length used in the comparison above. Ä and ä differ in their
  // second UTF-8 byte, so folding ASCII letters alone would miss the match.
  std::vector<std::string> words(100, "填充");
  words.push_back("Ärger");
  const Regex regex = Regex::compile(wordList(words, false), kCaseless);
  ASSERT_TRUE(regex.valid());
  EXPECT_TRUE(regex.search("xxäRGERxx"));
}

}  // namespace
