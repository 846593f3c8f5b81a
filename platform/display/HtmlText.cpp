/*
 * Turns a small subset of HTML into styled text, and also escapes text and reads colours.
 * Parser::run() looks for each "<", lets readTag() decide whether a known tag starts there,
 * appends the decoded text before it in the current format and then applies the tag. Open tags sit
 * on a stack where each entry holds the complete format in effect inside it, so the top entry
 * alone decides how text looks. Malformed or unknown tags are not errors: they stay in the output
 * as ordinary text.
 */
#include "platform/display/HtmlText.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/display/Utf32.h"

namespace platform {

namespace {

enum class Tag { Font, Bold, Italic, Underline, Paragraph, Anchor, Break };

struct Attribute {
  std::string name;   // lower case
  std::string value;  // entities decoded
};

struct ParsedTag {
  Tag tag;
  bool closing = false;
  std::vector<Attribute> attributes;
  std::size_t end = 0;  // index just past '>'
};

struct OpenTag {
  Tag tag;
  // Kept after opening because close() applies the tag again when a tag below it on the stack goes
  // away.
  std::vector<Attribute> attributes;
  TextFormat format;  // in effect inside the tag
};

// Past this depth further opening tags are read but change nothing, so hostile nesting stays cheap.
constexpr std::size_t kMaxDepth = 256;
constexpr int kMinSize = 1;
constexpr int kMaxSize = 128;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':';
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::optional<Tag> tagNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, Tag> kTags[] = {
      {"font", Tag::Font},   {"b", Tag::Bold},   {"i", Tag::Italic}, {"u", Tag::Underline},
      {"p", Tag::Paragraph}, {"a", Tag::Anchor}, {"br", Tag::Break}};
  for (const auto& [n, t] : kTags) {
    if (equalsIgnoreCase(name, n)) return t;
  }
  return std::nullopt;
}

// An entity at s[i] == '&': the character and the length used, or none when it is not one we know.
std::optional<std::pair<char32_t, std::size_t>> readEntity(std::string_view s, std::size_t i) {
  const std::size_t semi = s.find(';', i + 1);
  // Allows names of up to nine characters between "&" and ";", so a stray ampersand far from any
  // semicolon stays plain text.
  if (semi == std::string_view::npos || semi - i > 10) return std::nullopt;
  const std::string_view name = s.substr(i + 1, semi - i - 1);
  const std::size_t used = semi - i + 1;
  static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
      {"lt", U'<'}, {"gt", U'>'}, {"amp", U'&'}, {"quot", U'"'}, {"apos", U'\''}, {"nbsp", U'\u00A0'}};
  for (const auto& [n, c] : kNamed) {
    if (equalsIgnoreCase(name, n)) return std::pair{c, used};
  }
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool hex = lower(name[1]) == 'x';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return std::nullopt;
  char32_t value = 0;
  for (char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (hex && lower(c) >= 'a' && lower(c) <= 'f')
      d = lower(c) - 'a' + 10;
    if (d < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
    // Checked after every digit, so the value cannot overflow 32 bits however long the number is.
    // For example, "&#x4E2D;" gives 0x4E2D with 8 characters used.
    if (value > 0x10FFFF) return std::nullopt;
  }
  // Zero and the surrogate range are not characters, so such a reference stays in the text as
  // written.
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return std::pair{value, used};
}

// Text between tags: entities decoded, CR LF and lone CR read as line feeds.
std::u32string decodeText(std::string_view s) {
  std::u32string out;
  // Start of the run not yet copied. Runs end only at ASCII characters, so converting them whole
  // never splits a multi-byte UTF-8 sequence.
  std::size_t plainStart = 0;
  auto flush = [&](std::size_t upTo) {
    if (upTo > plainStart) out += toUtf32(s.substr(plainStart, upTo - plainStart));
  };
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '&') {
      if (auto entity = readEntity(s, i)) {
        flush(i);
        out.push_back(entity->first);
        i += entity->second;
        plainStart = i;
        continue;
      }
    } else if (s[i] == '\r') {
      flush(i);
      out.push_back(U'\n');
      i += (i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
      plainStart = i;
      continue;
    }
    ++i;
  }
  flush(s.size());
  return out;
}

std::string decodeAttribute(std::string_view value) { return toUtf8(decodeText(value)); }

// A tag of ours starting at s[lt] == '<'; none means the "<" is ordinary text.
std::optional<ParsedTag> readTag(std::string_view s, std::size_t lt) {
  std::size_t i = lt + 1;
  ParsedTag parsed{};
  if (i < s.size() && s[i] == '/') {
    parsed.closing = true;
    ++i;
  }
  const std::size_t nameStart = i;
  while (i < s.size() && isNameChar(s[i])) ++i;
  const auto tag = tagNamed(s.substr(nameStart, i - nameStart));
  // An unknown name makes the whole tag literal text, so "a < b" survives unescaped.
  if (!tag) return std::nullopt;
  parsed.tag = *tag;
  while (true) {
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i >= s.size()) return std::nullopt;
    if (s[i] == '>') break;
    if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '>') {
      // Steps onto the ">" so that `end` is computed alike for both endings. The self-closing
      // slash is not recorded: such a tag opens like any other.
      ++i;
      break;
    }
    const std::size_t attrStart = i;
    while (i < s.size() && isNameChar(s[i])) ++i;
    // Nothing was consumed, so continuing would loop forever on this character; the tag is
    // rejected instead.
    if (i == attrStart) return std::nullopt;
    Attribute attr;
    attr.name.reserve(i - attrStart);
    for (std::size_t k = attrStart; k < i; ++k) attr.name.push_back(lower(s[k]));
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i < s.size() && s[i] == '=') {
      ++i;
      while (i < s.size() && isSpace(s[i])) ++i;
      if (i >= s.size()) return std::nullopt;
      if (s[i] == '"' || s[i] == '\'') {
        // A quoted value runs to the matching quote, so it may contain ">" or the other kind of
        // quote.
        const std::size_t close = s.find(s[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        attr.value = decodeAttribute(s.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        const std::size_t valueStart = i;
        while (i < s.size() && !isSpace(s[i]) && s[i] != '>' && s[i] != '<') ++i;
        // An unquoted value also stops at "<", which the next round rejects as an attribute name,
        // so an unfinished tag does not swallow the one after it.
        attr.value = decodeAttribute(s.substr(valueStart, i - valueStart));
      }
    }
    parsed.attributes.push_back(std::move(attr));
  }
  parsed.end = i + 1;
  return parsed;
}

const std::string* attribute(const std::vector<Attribute>& attributes, std::string_view name) {
  for (const auto& a : attributes) {
    // With duplicate attributes the first one wins. Names were lowered by readTag(), so `name` has
    // to be lower case.
    if (a.name == name) return &a.value;
  }
  return nullptr;
}

// "12" sets, "+2" and "-2" change the size; anything else keeps it.
int parseSize(std::string_view value, int current) {
  std::size_t i = 0;
  while (i < value.size() && isSpace(value[i])) ++i;
  int sign = 0;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) sign = value[i++] == '+' ? 1 : -1;
  // The running value is capped at 10000, so a long row of digits cannot overflow.
  int n = 0;
  std::size_t digits = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i, ++digits)
    n = std::min(n * 10 + (value[i] - '0'), 10000);
  if (digits == 0) return current;
  // From a current size of 12, "+2" gives 14, while "-20" gives -8, which is raised to 1.
  const int size = sign == 0 ? n : current + sign * n;
  return std::clamp(size, kMinSize, kMaxSize);
}

// Takes the enclosing format by value and changes only what the tag names, so everything else is
// inherited.
TextFormat applyTag(Tag tag, const std::vector<Attribute>& attributes, TextFormat f) {
  switch (tag) {
    case Tag::Font:
      if (auto* v = attribute(attributes, "color")) f.color = HtmlText::parseColor(*v);
      if (auto* v = attribute(attributes, "size")) f.size = parseSize(*v, f.size);
      if (auto* v = attribute(attributes, "face")) f.font = *v;
      break;
    case Tag::Bold:
      f.bold = true;
      break;
    case Tag::Italic:
      f.italic = true;
      break;
    case Tag::Underline:
      f.underline = true;
      break;
    case Tag::Anchor:
      // A missing href or target clears the inherited one, so a nested anchor never keeps the
      // outer link.
      f.url = attribute(attributes, "href") ? *attribute(attributes, "href") : std::string();
      f.target = attribute(attributes, "target") ? *attribute(attributes, "target") : std::string();
      break;
    case Tag::Paragraph:
      if (auto* v = attribute(attributes, "align")) {
        if (equalsIgnoreCase(*v, "center"))
          f.align = TextAlign::Center;
        else if (equalsIgnoreCase(*v, "right"))
          f.align = TextAlign::Right;
        else if (equalsIgnoreCase(*v, "left"))
          f.align = TextAlign::Left;
      }
      break;
    case Tag::Break:
      break;
  }
  return f;
}

class Parser {
 public:
  explicit Parser(const TextFormat& base) : base_(base) {}

  StyledText run(std::string_view html) {
    std::size_t textStart = 0;
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string_view::npos) {
      const auto tag = readTag(html, i);
      if (!tag) {
        // Only the search position moves; textStart stays, so the rejected "<" goes out with the
        // text around it.
        ++i;
        continue;
      }
      // Must come before handle(), because this text still belongs to the format in effect before
      // the tag.
      appendText(decodeText(html.substr(textStart, i - textStart)));
      handle(*tag);
      i = textStart = tag->end;
    }
    appendText(decodeText(html.substr(textStart)));
    return std::move(out_);
  }

 private:
  const TextFormat& current() const { return stack_.empty() ? base_ : stack_.back().format; }

  // A paragraph boundary becomes a line break only once text follows it, so runs of empty
  // paragraphs (the mark-up repair makes them) leave no blank lines.
  void flushParagraphBreak() {
    if (pendingBreak_) out_.breakLine();
    pendingBreak_ = false;
  }

  void appendText(const std::u32string& text) {
    // An empty piece must not use up a pending paragraph break, or adjacent paragraph tags would
    // each add a line.
    if (text.empty()) return;
    flushParagraphBreak();
    out_.append(text, current());
  }

  void handle(const ParsedTag& tag) {
    if (tag.tag == Tag::Break) {
      // The pending break goes first, so an explicit break after a paragraph boundary adds its own
      // line feed on top of it.
      flushParagraphBreak();
      out_.append(U"\n", current());
      return;
    }
    // Opening and closing tags set the same flag, so the end of one paragraph and the start of the
    // next make one break, not two.
    if (tag.tag == Tag::Paragraph) pendingBreak_ = true;
    if (tag.closing) {
      close(tag.tag);
    } else if (stack_.size() < kMaxDepth) {
      // current() is read before the push, so the new entry builds on the enclosing format.
      stack_.push_back({tag.tag, tag.attributes, applyTag(tag.tag, tag.attributes, current())});
    }
  }

  // Ends the nearest open tag of this kind; the tags opened inside it keep their own effect.
  void close(Tag tag) {
    auto it = std::find_if(stack_.rbegin(), stack_.rend(), [tag](const OpenTag& o) { return o.tag == tag; });
    if (it == stack_.rend()) return;
    // Turns the reverse iterator into a forward index: with three tags open and the middle one
    // matched, the distance to rend() is 2 and the index is 1.
    const auto index = static_cast<std::size_t>(std::distance(it, stack_.rend()) - 1);
    stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(index));
    // Formats above the removed entry still include its effect, so they are rebuilt from the
    // bottom up. If b and then i are open and b closes, i is applied to the base again and the
    // text stays italic but is no longer bold.
    for (std::size_t k = index; k < stack_.size(); ++k) {
      const TextFormat& below = k == 0 ? base_ : stack_[k - 1].format;
      stack_[k].format = applyTag(stack_[k].tag, stack_[k].attributes, below);
    }
  }

  TextFormat base_;
  std::vector<OpenTag> stack_;
  StyledText out_;
  bool pendingBreak_ = false;
};

}  // namespace

// The parser is made for one call, because run() moves its output out.
StyledText HtmlText::parse(std::string_view html, const TextFormat& base) { return Parser(base).run(html); }

// Replaces the five characters that could be read as mark-up or end a quoted value; decodeText()
// turns each of these entities back into its character.
std::string HtmlText::escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// Reads hex digits after an optional "#" or "0x" and stops at the first other character. With no
// digits the result is 0, and short forms are not expanded: "F00" gives 0x000F00.
std::uint32_t HtmlText::parseColor(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && isSpace(value[i])) ++i;
  if (i < value.size() && value[i] == '#')
    ++i;
  else if (i + 1 < value.size() && value[i] == '0' && lower(value[i + 1]) == 'x')
    i += 2;
  std::uint32_t color = 0;
  for (; i < value.size(); ++i) {
    const char c = lower(value[i]);
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      break;
    // The mask keeps only the last six digits, so "#12345678" gives 0x345678.
    color = ((color << 4) | static_cast<std::uint32_t>(d)) & 0xFFFFFF;
  }
  return color;
}

}  // namespace platform
