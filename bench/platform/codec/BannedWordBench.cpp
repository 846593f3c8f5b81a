// The banned-word check: a 200-character name or chat line against a pattern of 10,000 words joined with
// "|", as the lobby builds it from its word list. platform::Regex on plain words (its word tree), on the
// same list with one line that is a real pattern (so PCRE2 with JIT runs it), and std::regex on the same
// input, for the record.
#include "platform/codec/Regex.h"

#include <benchmark/benchmark.h>

// libstdc++ refuses a pattern of more than 100,000 automaton states; the word list needs more.
#define _GLIBCXX_REGEX_STATE_LIMIT 10'000'000
#include <regex>
#include <string>
#include <vector>

#include "bench/support/Iterations.h"

namespace {

constexpr int kWords = 10'000;
constexpr int kTextCharacters = 200;

void appendCodePoint(std::string& out, char32_t cp) {
  out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
  out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

// Words of two to four common ideographs, and a few Latin ones, from a fixed sequence.
const std::string& bannedPattern() {
  static const std::string pattern = [] {
    std::string p;
    std::uint32_t state = 12345;
    const auto next = [&state] { return state = state * 1103515245u + 12345u; };
    for (int i = 0; i < kWords; ++i) {
      if (i > 0) p += '|';
      if (i % 50 == 0) {
        p += "word" + std::to_string(i);
        continue;
      }
      const int length = 2 + static_cast<int>((next() >> 16) % 3);
      for (int c = 0; c < length; ++c) appendCodePoint(p, 0x4E00 + (next() >> 16) % 3000);
    }
    return p;
  }();
  return pattern;
}

// 200 characters that match none of the words: ideographs just past the words' range (so they share the
// words' first byte and the search cannot skip them) and letters.
std::string cleanText() {
  std::string text;
  for (int i = 0; i < kTextCharacters; ++i) {
    if (i % 10 == 9) {
      text += static_cast<char>('a' + i % 26);
    } else {
      appendCodePoint(text, 0x5A00 + static_cast<char32_t>(i));
    }
  }
  return text;
}

std::string textWithWordAtEnd() {
  std::string text = cleanText();
  text += "WORD9950";  // matched case-insensitively
  return text;
}

// One line with a pattern character takes the whole list through the engine.
const std::string& enginePattern() {
  static const std::string pattern = bannedPattern() + "|管理.";
  return pattern;
}

void regexSearch(benchmark::State& state, const platform::Regex& regex, const std::string& text) {
  if (!regex.valid()) {
    state.SkipWithError(regex.error().c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(regex.search(text));
}

void stdRegexSearch(benchmark::State& state, const std::string& text) {
  static const std::regex regex(bannedPattern(), std::regex::ECMAScript | std::regex::icase);
  for (auto _ : state) benchmark::DoNotOptimize(std::regex_search(text, regex));
}

const platform::Regex& wordsRegex() {
  static const platform::Regex regex = platform::Regex::compile(bannedPattern(), {.caseInsensitive = true});
  return regex;
}

const platform::Regex& engineRegex() {
  static const platform::Regex regex = platform::Regex::compile(enginePattern(), {.caseInsensitive = true});
  return regex;
}

void BM_BannedWordRegexClean(benchmark::State& state) { regexSearch(state, wordsRegex(), cleanText()); }
void BM_BannedWordRegexMatchAtEnd(benchmark::State& state) { regexSearch(state, wordsRegex(), textWithWordAtEnd()); }
void BM_BannedWordPcre2JitClean(benchmark::State& state) { regexSearch(state, engineRegex(), cleanText()); }
void BM_BannedWordPcre2JitMatchAtEnd(benchmark::State& state) {
  regexSearch(state, engineRegex(), textWithWordAtEnd());
}
void BM_BannedWordStdRegexClean(benchmark::State& state) { stdRegexSearch(state, cleanText()); }
void BM_BannedWordStdRegexMatchAtEnd(benchmark::State& state) { stdRegexSearch(state, textWithWordAtEnd()); }

void BM_BannedWordRegexCompile(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::Regex::compile(bannedPattern(), {.caseInsensitive = true}).valid());
  }
}

void BM_BannedWordPcre2JitCompile(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::Regex::compile(enginePattern(), {.caseInsensitive = true}).valid());
  }
}

BENCHMARK(BM_BannedWordRegexClean)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BannedWordRegexMatchAtEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BannedWordRegexCompile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BannedWordPcre2JitClean)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BannedWordPcre2JitMatchAtEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BannedWordPcre2JitCompile)->Unit(benchmark::kMillisecond);
// std::regex walks every alternative at every position, recursively: few iterations are enough.
BENCHMARK(BM_BannedWordStdRegexClean)->Unit(benchmark::kMillisecond)->Iterations(bench::fixedIterations(3));
BENCHMARK(BM_BannedWordStdRegexMatchAtEnd)->Unit(benchmark::kMillisecond)->Iterations(bench::fixedIterations(3));

}  // namespace
