/*
 * Converts mark-up by running an ordered list of regular-expression rules over the whole text,
 * each rule working on the result of the one before. convert first clears the private-use
 * characters from the input, resolves the website hint and balances the tags with repairTags;
 * after the rules, plain turns the private-use characters into real mark-up. Text from players has
 * to pass through literal before it is put into a message, and restrictFormat limits what the
 * converted text may do in a field. The only lasting state is the rule list, built on the first
 * conversion and then only read.
 */
#include "app/view/common/RichTextSwitch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/codec/Regex.h"
#include "platform/display/HtmlText.h"
#include "platform/display/TextFormat.h"

namespace app {
namespace {

// The rules build their tags from these private-use characters, never from "<", ">" and quotes, so that
// no later rule takes a rule's own tag for the server's mark-up. Input that holds them has them replaced
// first.
constexpr std::string_view LT = "\xEE\x80\x80";    // U+E000
constexpr std::string_view GT = "\xEE\x80\x81";    // U+E001
constexpr std::string_view QUOT = "\xEE\x80\x82";  // U+E002
constexpr std::string_view APOS = "\xEE\x80\x83";  // U+E003
// This is U+FFFD, the Unicode replacement character.
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// "T": text up to the next tag; "V": a value up to the end of its tag (the rules' own tags count as tags).
#define TEXT_RUN "([^<\\x{E000}]+)"
#define VALUE_RUN "([^>\\x{E001}]+)"

// The four characters share their first two UTF-8 bytes and differ in the third, 0x80 to 0x83. The
// length test comes first so that a truncated sequence at the end is not read past.
bool isSentinelAt(std::string_view s, std::size_t i) {
  if (i + 2 >= s.size() || s[i] != '\xEE' || s[i + 1] != '\x80') {
    return false;
  }
  const auto last = static_cast<unsigned char>(s[i + 2]);
  return last >= 0x80 && last <= 0x83;
}

// Expects the third byte of a sequence that isSentinelAt accepted, so the default case is 0x83,
// the apostrophe.
char plainOf(char last) {
  switch (last) {
    case '\x80':
      return '<';
    case '\x81':
      return '>';
    case '\x82':
      return '"';
    default:
      return '\'';
  }
}

// A captured run goes back into the result as the server wrote it: a piece of a rule's tag caught in it
// becomes the characters it stands for.
std::string plain(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (isSentinelAt(s, i)) {
      out.push_back(plainOf(s[i + 2]));
      i += 3;
    } else {
      out.push_back(s[i++]);
    }
  }
  return out;
}

// Must run before the rules: a U+E000 left in the input would leave plain as a real "<", just like
// a rule's own tag.
std::string withoutSentinels(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (isSentinelAt(s, i)) {
      out += REPLACEMENT;
      i += 3;
    } else {
      out.push_back(s[i++]);
    }
  }
  return out;
}

std::string tag(std::string_view inner) { return std::string(LT) + std::string(inner) + std::string(GT); }

std::string quoted(std::string_view value, std::string_view quote) {
  return std::string(quote) + std::string(value) + std::string(quote);
}

// A captured value inside an attribute of a rule's tag: it can never end the attribute.
std::string attributeValue(std::string_view value) { return platform::HtmlText::escape(plain(value)); }

// The target is escaped here, but the label is not, so simple tags inside it keep working. A
// caller whose label is a player's text escapes it first, as nameLink does. The "event:" prefix is
// the one restrictFormat lets through.
std::string linkForm(std::string_view target, std::string_view label) {
  return tag("FONT COLOR=" + quoted("#ffff00", APOS)) + tag("u") +
         tag("a href=" + quoted("event:" + attributeValue(target), QUOT)) + plain(label) + tag("/a") + tag("/u") +
         tag("/FONT");
}

// The hexadecimal digits carry no leading zeros. A 32-bit value needs at most 8 of them, so the
// buffer cannot run out and the error result is not looked at.
std::string colourRun(std::uint32_t colour, std::string_view text) {
  char hex[16];
  const auto end = std::to_chars(hex, hex + sizeof hex, colour, 16).ptr;
  return tag("font color=" + quoted("#" + std::string(hex, end), APOS)) + plain(text) + tag("/font");
}

// Digits read as a 32-bit number, wrapping as the original's integer conversion does.
std::uint32_t digitsValue(std::string_view digits, int base) {
  // Reading stops at the first character that is no digit of the base: "12x" gives 12, and a text
  // without leading digits gives 0. Unsigned arithmetic keeps the wrapping well defined.
  std::uint32_t value = 0;
  for (char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    }
    if (d < 0) {
      break;
    }
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
  }
  return value;
}

std::uint32_t swapped(std::uint32_t colour) {
  return static_cast<std::uint32_t>(RichTextSwitch::switchBgrToRgb(static_cast<int>(colour)));
}

// The whole part of the absolute value of a number written as text; 0 when it is not one.
std::int64_t wholeSeconds(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  // from_chars accepts neither a leading plus sign nor blanks, so both are removed by hand.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number, so "12x" counts as 0. The bound keeps the conversion to 64
  // bits in range; "-90.7" gives 90.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      std::fabs(value) >= 9e15) {
    return 0;
  }
  return static_cast<std::int64_t>(std::fabs(value));
}

struct Rule {
  platform::Regex pattern;
  std::function<std::string(std::string_view, const platform::RegexMatch&)> replacement;
};

// The order of the rules is part of their meaning. Those that need "</>" as their end come before
// the one that turns a remaining "</>" into a paragraph end.
std::vector<Rule> makeRules() {
  const platform::RegexOptions caseless{.caseInsensitive = true};
  auto rule = [&](const char* pattern, auto replacement) {
    return Rule{platform::Regex::compile(pattern, caseless), replacement};
  };
  using M = platform::RegexMatch;
  std::vector<Rule> rules;
  // The decimal number is a BGR colour: 255 is 0x0000ff, swapped to 0xff0000, and gives "#ff0000".
  rules.push_back(rule("<Color=(\\d+)>" TEXT_RUN "</>", [](std::string_view s, const M& m) {
    return colourRun(swapped(digitsValue(m.group(s, 1), 10)), m.group(s, 2));
  }));
  rules.push_back(rule("<url=" VALUE_RUN ">" TEXT_RUN "</>", [](std::string_view s, const M& m) {
    std::string target(m.group(s, 1));
    if (target.compare(0, 7, "http://") != 0) {
      target = "http://" + target;
    }
    return linkForm(target, m.group(s, 2));
  }));
  // Unlike the decimal form and "<C=$...>", this value is copied as it stands, with no byte swap:
  // "$00ff00" gives "#00ff00".
  rules.push_back(rule("<Color=\\$" VALUE_RUN ">" TEXT_RUN "</>", [](std::string_view s, const M& m) {
    return tag("font color=" + quoted("#" + attributeValue(m.group(s, 1)), APOS)) + plain(m.group(s, 2)) + tag("/font");
  }));
  // The name is a player's: it shows as text.
  auto nameLink = [](std::string_view s, const M& m) {
    return linkForm("[user]" + std::string(m.group(s, 1)), platform::HtmlText::escape(plain(m.group(s, 1))));
  };
  // The form with "</>" goes first, because repairTags adds that closing to a name at the end of
  // the text. With the shorter rule first, the "</>" would stay behind and become a paragraph end.
  rules.push_back(rule("<name=" VALUE_RUN "></>", nameLink));
  rules.push_back(rule("<name=" VALUE_RUN ">", nameLink));
  rules.push_back(rule("<LABEL=" VALUE_RUN ">" TEXT_RUN "</>",
                       [](std::string_view s, const M& m) { return linkForm(m.group(s, 1), m.group(s, 2)); }));
  rules.push_back(rule("<PIC=" VALUE_RUN ">", [](std::string_view, const M&) { return tag("b"); }));
  rules.push_back(rule("<PIC=[^=]+=" VALUE_RUN ">",
                       [](std::string_view s, const M& m) { return linkForm(m.group(s, 1), "完成"); }));
  // The first group stops before the "C", which the second run takes up: "<TIME=125C>" captures
  // "125" and shows "2分钟5秒".
  rules.push_back(rule("<TIME=([^Cc]+)[^>\\x{E001}]+>", [](std::string_view s, const M& m) {
    const std::int64_t seconds = wholeSeconds(m.group(s, 1));
    return tag("FONT COLOR=" + quoted("#ffffff", APOS)) + std::to_string(seconds / 60) + "分钟" +
           std::to_string(seconds % 60) + "秒" + tag("/FONT");
  }));
  rules.push_back(rule("<C=\\$" VALUE_RUN ">" TEXT_RUN "</>", [](std::string_view s, const M& m) {
    return colourRun(swapped(digitsValue(m.group(s, 1), 16)), m.group(s, 2));
  }));
  rules.push_back(rule("点击右键", [](std::string_view, const M&) { return std::string("双击"); }));
  rules.push_back(rule("右键点击", [](std::string_view, const M&) { return std::string("双击"); }));
  // The pattern is a single backslash, which serves as the line break of the mark-up.
  rules.push_back(rule("\\\\", [](std::string_view, const M&) { return std::string("\n"); }));
  rules.push_back(rule("<>", [](std::string_view, const M&) { return tag("p"); }));
  rules.push_back(rule("</>", [](std::string_view, const M&) { return tag("/p"); }));
  return rules;
}

#undef TEXT_RUN
#undef VALUE_RUN

}  // namespace

// Works on unsigned bits, keeps the middle byte and drops the top one: 0x123456 becomes 0x563412.
// Applied twice, it restores any 24-bit colour.
int RichTextSwitch::switchBgrToRgb(int colour) {
  const auto c = static_cast<std::uint32_t>(colour);
  return static_cast<int>(((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu));
}

// Treats tags as flat pairs, so an opening tag inside another closes the outer one: "<a>x<b>y</>"
// becomes "<a>x</><b>y</>". Each "<" counts as a tag, even a lone one in running text. The
// position moves past each handled bracket, so inserted tags are not repaired again.
std::string RichTextSwitch::repairTags(std::string text) {
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string::npos) {
    if (at + 1 < text.size() && text[at + 1] == '/') {
      text.insert(at, "<>");
      at += 3;
      continue;
    }
    const std::size_t next = text.find('<', at + 1);
    if (next == std::string::npos) {
      text += "</>";
      break;
    }
    if (next + 1 < text.size() && text[next + 1] == '/') {
      at = next + 1;
    } else {
      text.insert(next, "</>");
      at = next + 3;
    }
  }
  return text;
}

std::string RichTextSwitch::convert(std::string_view text, std::string_view websiteDomain) {
  std::string s = withoutSentinels(text);
  if (!websiteDomain.empty()) {
    const std::string hint = std::string(websiteDomain) + " HINT=点击进入官方网站";
    const std::size_t at = s.find(hint);
    if (at != std::string::npos) {
      s.replace(at, hint.size(), "http://" + std::string(websiteDomain));
    }
  }
  s = repairTags(std::move(s));
  // The patterns are compiled once, on the first call, and shared by later ones.
  static const std::vector<Rule> rules = makeRules();
  for (const Rule& rule : rules) {
    s = rule.pattern.replaceAll(s, rule.replacement);
  }
  return plain(s);
}

// The backslash is replaced after the escape; done earlier, the "&" of its own entity would pass
// through the escape as well.
std::string RichTextSwitch::literal(std::string_view text) {
  std::string escaped = platform::HtmlText::escape(withoutSentinels(text));
  // A backslash would become a line break.
  std::string out;
  out.reserve(escaped.size());
  for (char c : escaped) {
    if (c == '\\') {
      out += "&#92;";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void RichTextSwitch::restrictFormat(platform::TextFormat& format, int minSize, int maxSize) {
  // std::clamp needs ordered bounds, so a maximum below the minimum is raised to it and each size
  // becomes minSize.
  format.size = std::clamp(format.size, minSize, std::max(minSize, maxSize));
  if (format.url.compare(0, 6, "event:") != 0) {
    format.url.clear();
    format.target.clear();
  }
}

}  // namespace app
