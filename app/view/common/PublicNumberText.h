#pragma once

#include <array>
#include <string>
#include <string_view>

namespace app {

// Number texts of the module's utilities: zero-padded digits, Chinese numerals, colour mark-up, masks.
class PublicNumberText {
 public:
  // Digit words for 0 to 9 (none for 0), place words inside a group of four digits (none for the units),
  // group words for the groups of four digits (none for the first).
  static const std::array<std::string, 10> chineseMapping;
  static const std::array<std::string, 4> chineseLevelMapping;
  static const std::array<std::string, 4> chineseLevel2Mapping;

  // The text's length in 16-bit units, plus one for every unit above 0xFF: an estimate of its GB2312 bytes.
  static unsigned getStrLen(std::string_view text);
  // The decimal digits of n with "0" in front up to len digits; throws std::length_error("无法实现！") when
  // n has more digits than len.
  static std::string formatIntToStr(unsigned int n, int len);
  // "0" in front of values below 10.
  static std::string SwapIntToTwoStr(int value);
  // "00" below 10, "0" from 10 to 99.
  static std::string SwapIntToThreeStr(int value);
  // "000" below 10, "00" from 10 to 99, "0" from 100 to 999.
  static std::string SwapIntToFourStr(int value);
  // The fill in front until the text has at least that many characters (an empty fill changes nothing).
  static std::string fillZeros(const std::string& text, int length, const std::string& fill = "0");
  // The Chinese numeral of n; empty for 0 and below. 15: "十五", 2014: "二千十四", 10000: "一万".
  static std::string toChineseNumber(int n);
  // "白金点" for 1, "手气" for anything else.
  static std::string getPriceName(int priceType);
  // A password shown masked: its first and last character around one "*" for each between; a password of
  // one or two characters is all "*", so a mask never shows a whole password.
  static std::string getPassStr(const std::string& password);
  // Own and others' text in their colours. The text is mark-up: escape what others wrote before.
  static std::string SwapColorHtmlText(const std::string& text, bool isOwn);
  // "white" and "yellow" wrap the mark-up in their colour; any other name leaves it as it is.
  static std::string SetHtmlColor(const std::string& text, const std::string& colour);
};

}  // namespace app
