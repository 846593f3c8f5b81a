/*
 * Turns a talk record into one marked-up line and reads a clicked link back into a name. build()
 * first swaps the own nickname for YOU, and name() then leaves that word unlinked. linkTarget()
 * and linkedName() are a pair: the prefix and escaping the one writes are what the other strips
 * and decodes, so they must change together.
 */
#include "app/view/fight/ChatLine.h"

#include "app/view/common/RichTextSwitch.h"
#include "platform/net/FormFields.h"

namespace app {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Nothing unless every "%" starts two hexadecimal digits.
std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Both digits must be inside the text: in "a%4" the sign is at 1 and 1 + 2 reaches the size of
    // 3, so the whole text is refused.
    if (i + 2 >= text.size()) {
      return std::nullopt;
    }
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    // For "%41" this is 4 * 16 + 1 = 65, the letter "A".
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

}  // namespace

std::string ChatLine::linkTarget(std::string_view name) { return std::string(USER_LINK) + platform::formEscape(name); }

std::optional<std::string> ChatLine::linkedName(std::string_view target) {
  if (target.substr(0, USER_LINK.size()) != USER_LINK) {
    return std::nullopt;
  }
  std::optional<std::string> decoded = percentDecode(target.substr(USER_LINK.size()));
  // A bare prefix or broken escaping names nobody.
  if (!decoded || decoded->empty()) {
    return std::nullopt;
  }
  return decoded;
}

std::string ChatLine::name(std::string_view name) {
  const std::string shown = RichTextSwitch::literal(name);
  if (name == YOU) {
    return "<FONT COLOR='#ffff00'>" + shown + "</FONT>";
  }
  return "<FONT COLOR='#ffff00'><a href='event:" + linkTarget(name) + "'>" + shown + "</a></FONT>";
}

std::string ChatLine::build(const TalkRecord& record, std::string_view ownNickname) {
  const auto own = [ownNickname](const std::string& n) {
    // The empty test matters when there is no own nickname: an absent name would equal it and be
    // shown as YOU.
    return !n.empty() && n == ownNickname ? std::string(YOU) : n;
  };
  const std::string from = own(record.fromName);
  const std::string to = own(record.toName);
  const std::string message = RichTextSwitch::literal(record.msg);
  // No sender means a line without names, whatever the receiver is.
  if (from.empty()) {
    return message;
  }
  if (to.empty()) {
    return "[" + name(from) + "]说：" + message;
  }
  // Two names with an empty message make a line saying that the one is looking for the other.
  if (record.msg.empty()) {
    return name(from) + "要找" + name(to);
  }
  return "[" + name(from) + "]对[" + name(to) + "]说：" + message;
}

}  // namespace app
