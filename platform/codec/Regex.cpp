#include "platform/codec/Regex.h"

#include "platform/codec/LiteralAlternation.h"
#include "platform/codec/RegexAlternatives.h"
#include "platform/codec/Utf8.h"
#include "platform/core/Log.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>

namespace platform {

namespace {

// Below this many alternatives the engine is as fast as the word tree.
constexpr std::size_t kWordListMinimum = 64;

std::string errorMessage(int code) {
  PCRE2_UCHAR message[256];
  pcre2_get_error_message(code, message, sizeof message);
  return reinterpret_cast<const char*>(message);
}

}  // namespace

// The compiled pattern and what each match needs; matching never allocates once this exists. A pattern too
// large for one program (the banned-word list) is held as several, one per run of its alternatives.
struct Regex::Code {
  struct Part {
    pcre2_code* code = nullptr;
    pcre2_match_data* matchData = nullptr;
  };
  std::vector<Part> parts;
  // A long list of plain words needs no engine at all; then `parts` is empty.
  std::optional<LiteralAlternation> words;
  std::uint32_t wordGroups = 1;
  pcre2_match_context* context = nullptr;
  pcre2_jit_stack* jitStack = nullptr;

  ~Code() {
    for (Part& part : parts) {
      pcre2_match_data_free(part.matchData);
      pcre2_code_free(part.code);
    }
    pcre2_jit_stack_free(jitStack);
    pcre2_match_context_free(context);
  }

  // Compiles one program; 0 on success, else the PCRE2 error code (with its offset).
  int add(std::string_view pattern, std::uint32_t flags, PCRE2_SIZE& errorOffset) {
    int errorCode = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &errorCode,
                                     &errorOffset, nullptr);
    if (code == nullptr) return errorCode;
    // Without JIT (a machine that forbids executable memory) the interpreter gives the same results.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    parts.push_back({code, pcre2_match_data_create_from_pattern(code, nullptr)});
    return 0;
  }
};

std::string_view RegexMatch::group(std::string_view subject, std::size_t index) const {
  if (index >= groups.size() || groups[index].first == npos) return {};
  return subject.substr(groups[index].first, groups[index].second - groups[index].first);
}

Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;
Regex::~Regex() = default;

Regex Regex::compile(std::string_view pattern, RegexOptions options) {
  Regex regex;
  // "$" only at the very end, as in the ECMAScript patterns the texts were written for.
  std::uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_DOLLAR_ENDONLY;
  if (options.caseInsensitive) flags |= PCRE2_CASELESS;

  auto compiled = std::make_unique<Code>();
  const RegexAlternatives alternatives = splitRegexAlternatives(pattern);
  if (alternatives.pieces.size() >= kWordListMinimum) {
    compiled->words = LiteralAlternation::build(alternatives.pieces, options.caseInsensitive);
    if (compiled->words) {
      compiled->wordGroups = alternatives.prefix.empty() ? 1 : 2;
      regex.code_ = std::move(compiled);
      return regex;
    }
  }

  PCRE2_SIZE errorOffset = 0;
  int errorCode = compiled->add(pattern, flags, errorOffset);
  if (errorCode == PCRE2_ERROR_PATTERN_TOO_LARGE) {
    // Leftmost match first, and at one place the earlier alternative: searching the runs in order and
    // keeping the leftmost (the earlier run on a tie) gives what the whole pattern would have given.
    for (std::size_t runs = 2; errorCode == PCRE2_ERROR_PATTERN_TOO_LARGE && runs <= alternatives.pieces.size();
         runs *= 2) {
      compiled = std::make_unique<Code>();
      errorCode = 0;
      const std::size_t perRun = (alternatives.pieces.size() + runs - 1) / runs;
      for (std::size_t first = 0; first < alternatives.pieces.size() && errorCode == 0; first += perRun) {
        std::string run = alternatives.prefix;
        for (std::size_t i = first; i < std::min(first + perRun, alternatives.pieces.size()); ++i) {
          if (i > first) run += '|';
          run += alternatives.pieces[i];
        }
        run += alternatives.suffix;
        errorCode = compiled->add(run, flags, errorOffset);
        if (errorCode != 0) errorOffset = 0;  // an offset into a run would mislead
      }
    }
  }
  if (errorCode != 0) {
    regex.error_ = errorMessage(errorCode) + " at offset " + std::to_string(errorOffset);
    return regex;
  }

  compiled->context = pcre2_match_context_create(nullptr);
  compiled->jitStack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
  const bool haveMatchData = std::all_of(compiled->parts.begin(), compiled->parts.end(),
                                         [](const Code::Part& part) { return part.matchData != nullptr; });
  if (compiled->context == nullptr || !haveMatchData) {
    regex.error_ = "out of memory";
    return regex;
  }
  pcre2_set_match_limit(compiled->context, options.matchLimit);
  if (compiled->jitStack != nullptr) pcre2_jit_stack_assign(compiled->context, nullptr, compiled->jitStack);
  regex.code_ = std::move(compiled);
  return regex;
}

std::optional<RegexMatch> Regex::find(std::string_view subject, std::size_t from) const {
  if (!code_ || from > subject.size()) return std::nullopt;
  if (code_->words) {
    const auto range = code_->words->find(subject, from);
    if (!range) return std::nullopt;
    return RegexMatch{std::vector(code_->wordGroups, *range)};
  }
  const Code::Part* best = nullptr;
  PCRE2_SIZE bestStart = 0;
  for (const Code::Part& part : code_->parts) {
    const int rc = pcre2_match(part.code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), from, 0,
                               part.matchData, code_->context);
    if (rc == PCRE2_ERROR_NOMATCH) continue;
    if (rc < 0) {
      diag("regular expression match failed: " + errorMessage(rc));
      return std::nullopt;
    }
    const PCRE2_SIZE start = pcre2_get_ovector_pointer(part.matchData)[0];
    if (best == nullptr || start < bestStart) {
      best = &part;
      bestStart = start;
      if (start == from) break;  // nothing can be further left
    }
  }
  if (best == nullptr) return std::nullopt;

  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(best->matchData);
  const std::uint32_t pairs = pcre2_get_ovector_count(best->matchData);
  RegexMatch match;
  match.groups.reserve(pairs);
  for (std::uint32_t i = 0; i < pairs; ++i) {
    if (ovector[2 * i] == PCRE2_UNSET) {
      match.groups.emplace_back(RegexMatch::npos, RegexMatch::npos);
    } else {
      match.groups.emplace_back(ovector[2 * i], ovector[2 * i + 1]);
    }
  }
  return match;
}

std::string Regex::replaceAll(
    std::string_view subject,
    const std::function<std::string(std::string_view, const RegexMatch&)>& replacement) const {
  std::string out;
  std::size_t copied = 0;
  std::size_t at = 0;
  while (at <= subject.size()) {
    const std::optional<RegexMatch> match = find(subject, at);
    if (!match) break;
    out.append(subject.substr(copied, match->begin() - copied));
    out += replacement(subject, *match);
    copied = match->end();
    if (match->end() > match->begin()) {
      at = match->end();
    } else {
      // An empty match: step over one whole character so the next search cannot find the same place.
      if (match->end() >= subject.size()) break;
      const std::size_t step = nextUtf8Char(subject, match->end()).length;
      out.append(subject.substr(match->end(), step));
      copied = at = match->end() + step;
    }
  }
  if (copied < subject.size()) out.append(subject.substr(copied));
  return out;
}

std::string Regex::replaceAll(std::string_view subject, std::string_view literal) const {
  return replaceAll(subject, [literal](std::string_view, const RegexMatch&) { return std::string(literal); });
}

}  // namespace platform
