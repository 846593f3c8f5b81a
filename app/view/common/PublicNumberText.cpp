/*
 * Turns numbers and short texts into display strings: padded digits, Chinese numerals, colour
 * mark-up, masks and width estimates. Texts are UTF-8, so fillZeros and getPassStr split them with
 * characters() and count characters, not bytes. The functions depend on their arguments and the
 * constant word tables alone.
 */
#include "app/view/common/PublicNumberText.h"

#include <stdexcept>
#include <vector>

#include "platform/codec/Utf8.h"

namespace app {
namespace {

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (unsigned char c : text) {
    // Continuation bytes have the bits 10xxxxxx and join the character before them. One at the
    // very start has nothing to join and becomes a character of its own.
    if ((c & 0xC0) == 0x80 && !out.empty()) {
      out.back() += static_cast<char>(c);
    } else {
      out.emplace_back(1, static_cast<char>(c));
    }
  }
  return out;
}

std::string padded(int value, int width) {
  std::string digits = std::to_string(value);
  // Only values below the width's power of ten are padded, whatever their sign.
  int limit = 1;
  // Each round adds one "0" if the value is below the next power of ten. For width 3, 7 is below
  // 10 and 100 and gives "007"; 45 is below 100 only and gives "045".
  for (int i = 1; i < width; ++i) {
    limit *= 10;
    if (value < limit) {
      digits.insert(0, "0");
    }
  }
  return digits;
}

}  // namespace

const std::array<std::string, 10> PublicNumberText::chineseMapping = {"",   "一", "二", "三", "四",
                                                                      "五", "六", "七", "八", "九"};
const std::array<std::string, 4> PublicNumberText::chineseLevelMapping = {"", "十", "百", "千"};
const std::array<std::string, 4> PublicNumberText::chineseLevel2Mapping = {"", "万", "亿", "兆"};

std::string PublicNumberText::formatIntToStr(unsigned int n, int len) {
  std::string digits = std::to_string(n);
  // Has to come before the insert: with more digits than len, the unsigned subtraction there would
  // wrap to a huge count.
  if (static_cast<int>(digits.size()) > len) {
    throw std::length_error("无法实现！");
  }
  digits.insert(0, static_cast<std::size_t>(len) - digits.size(), '0');
  return digits;
}

std::string PublicNumberText::SwapIntToTwoStr(int value) { return padded(value, 2); }

std::string PublicNumberText::SwapIntToThreeStr(int value) { return padded(value, 3); }

std::string PublicNumberText::SwapIntToFourStr(int value) { return padded(value, 4); }

std::string PublicNumberText::fillZeros(const std::string& text, int length, const std::string& fill) {
  // An empty fill would never raise the count, and the loop below would not end.
  if (fill.empty()) {
    return text;
  }
  std::string out = text;
  std::size_t count = characters(out).size();
  const std::size_t fillCount = characters(fill).size();
  while (static_cast<long long>(count) < length) {
    // The whole fill goes in each time, so a longer one can overshoot: "7" filled to 4 with "ab"
    // goes from 1 to 3 to 5 characters, "abab7".
    out.insert(0, fill);
    count += fillCount;
  }
  return out;
}

std::string PublicNumberText::toChineseNumber(int n) {
  std::string out;
  bool groupHasDigit = false;
  // Works from the last digit to the first, putting each word in front. 2014 gives "四", then "十四",
  // skips the 0, and ends as "二千十四"; skipped zeros leave no word.
  for (int position = 0; n > 0; ++position, n /= 10) {
    const int place = position % 4;
    const int digit = n % 10;
    if (place == 0) {
      groupHasDigit = false;
    }
    if (digit == 0) {
      continue;
    }
    // A group's word goes in once the group has a digit: 100000000 is "一亿", not "一亿万".
    if (!groupHasDigit) {
      out.insert(0, chineseLevel2Mapping[static_cast<std::size_t>(position / 4 % 4)]);
      groupHasDigit = true;
    }
    std::string word = chineseLevelMapping[static_cast<std::size_t>(place)];
    // A 1 in the tens place is written without its digit: 15 is "十五" and 115 "一百十五".
    if (!(digit == 1 && place == 1)) {
      word.insert(0, chineseMapping[static_cast<std::size_t>(digit)]);
    }
    out.insert(0, word);
  }
  return out;
}

std::string PublicNumberText::getPriceName(int priceType) { return priceType == 1 ? "白金点" : "手气"; }

std::string PublicNumberText::getPassStr(const std::string& password) {
  const auto chars = characters(password);
  // Also keeps the size - 2 below from wrapping and front() from being called on an empty list.
  if (chars.size() <= 2) {
    return std::string(chars.size(), '*');
  }
  return chars.front() + std::string(chars.size() - 2, '*') + chars.back();
}

std::string PublicNumberText::SwapColorHtmlText(const std::string& text, bool isOwn) {
  return std::string("<FONT COLOR='") + (isOwn ? "#82DCFF" : "#A0FA9B") + "'>" + text + "</FONT>";
}

std::string PublicNumberText::SetHtmlColor(const std::string& text, const std::string& colour) {
  if (colour == "white") {
    return "<FONT COLOR='#FFFFFF'>" + text + "</FONT>";
  }
  if (colour == "yellow") {
    return "<FONT COLOR='#CEFF31'>" + text + "</FONT>";
  }
  return text;
}

// Counts 1 up to U+00FF and 2 above it within 16 bits: "a中" gives 1 + 2 = 3. The loop moves on by
// c.length, so it needs a length of at least 1 for invalid bytes too.
unsigned PublicNumberText::getStrLen(std::string_view text) {
  unsigned length = 0;
  for (std::size_t at = 0; at < text.size();) {
    const platform::Utf8Char c = platform::nextUtf8Char(text, at);
    at += c.length;
    if (!c.valid) {
      length += 2;  // shown as U+FFFD, one unit above 0xFF
    } else if (c.codePoint > 0xFFFF) {
      length += 4;  // two units, both above 0xFF
    } else {
      length += c.codePoint > 0xFF ? 2 : 1;
    }
  }
  return length;
}

}  // namespace app
