/*
 * Cuts a pattern at its outermost "|" characters, or at those inside one plain group that wraps
 * the whole. scanSyntax makes the pass and reports parentheses and bars with their depth; the
 * other functions only pick from what it reports. The pieces are views into the caller's pattern,
 * which must outlive them.
 */
#include "platform/codec/RegexAlternatives.h"

namespace platform {
namespace {

// Calls visit(index, depth) for every character that is syntax, skipping escapes, \Q..\E and classes.
template <typename Visit>
void scanSyntax(std::string_view p, Visit visit) {
  int depth = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const char c = p[i];
    if (c == '\\') {
      if (i + 1 < p.size() && p[i + 1] == 'Q') {
        const std::size_t end = p.find("\\E", i + 2);
        // This lands on the "E", and the loop's ++i steps past it. Without "\\E" the rest is
        // literal and the scan ends.
        i = end == std::string_view::npos ? p.size() : end + 1;
      } else {
        ++i;
      }
    } else if (c == '[') {
      // A "]" right after "[" or "[^" is a member, not the end.
      std::size_t j = i + 1;
      if (j < p.size() && p[j] == '^') ++j;
      if (j < p.size() && p[j] == ']') ++j;
      for (; j < p.size() && p[j] != ']'; ++j) {
        if (p[j] == '\\')
          ++j;
        else if (p[j] == '[' && j + 1 < p.size() && p[j + 1] == ':') {
          const std::size_t end = p.find(":]", j + 2);
          if (end != std::string_view::npos) j = end + 1;
        }
      }
      i = j;
    } else if (c == '(') {
      // Both parentheses of a group report the depth outside it: "(a|b)" gives "(" at 0, "|" at 1
      // and ")" at 0.
      visit(i, depth++);
    } else if (c == ')') {
      visit(i, --depth);
    } else if (c == '|') {
      visit(i, depth);
    }
  }
}

std::vector<std::string_view> splitAtDepth(std::string_view p, int depth) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  scanSyntax(p, [&](std::size_t i, int d) {
    if (p[i] == '|' && d == depth) {
      pieces.push_back(p.substr(start, i - start));
      start = i + 1;
    }
  });
  // The text after the last bar is always a piece, so a pattern without bars comes back whole.
  pieces.push_back(p.substr(start));
  return pieces;
}

}  // namespace

RegexAlternatives splitRegexAlternatives(std::string_view pattern) {
  RegexAlternatives out;
  out.pieces = splitAtDepth(pattern, 0);
  if (out.pieces.size() > 1 || pattern.size() < 2 || pattern.front() != '(' || pattern.back() != ')' ||
      pattern.starts_with("(?") || pattern.starts_with("(*")) {
    return out;
  }
  // One plain group around everything when its "(" closes at the very end.
  std::size_t closing = std::string_view::npos;
  // Only the first return to depth 0 counts. In "(a)(b)" that is index 2, not the last index 5, so
  // the pattern is not one group and stays whole.
  scanSyntax(pattern, [&](std::size_t i, int d) {
    if (pattern[i] == ')' && d == 0 && closing == std::string_view::npos) closing = i;
  });
  if (closing != pattern.size() - 1) return out;
  out.prefix = "(";
  out.suffix = ")";
  out.pieces = splitAtDepth(pattern.substr(1, pattern.size() - 2), 0);
  return out;
}

}  // namespace platform
