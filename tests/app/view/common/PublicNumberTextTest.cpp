/*
 * Feeds numbers and short strings to the text helpers and compares the results with literal
 * expectations, mostly from tables. The padding helpers part ways when a value is too long:
 * formatIntToStr throws, while the fixed-width and fill forms return the value whole. Padding and
 * masking count characters, so Chinese text is treated like Latin text.
 */
#include "app/view/common/PublicNumberText.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace app {
namespace {

using T = PublicNumberText;

TEST(PublicNumberText, ChineseNumerals) {
  // Skipped places get no zero sign, so 10001 is 一万一, and ten inside a number has no leading one,
  // so 115 ends in 十五. Large values are read in groups of four digits: 2147483647 splits into 21,
  // 4748 and 3647.
  const std::pair<int, const char*> cases[] = {
      {0, ""},
      {-3, ""},
      {1, "一"},
      {9, "九"},
      {10, "十"},
      {15, "十五"},
      {20, "二十"},
      {100, "一百"},
      {115, "一百十五"},
      {2014, "二千十四"},
      {10000, "一万"},
      {10001, "一万一"},
      {12345, "一万二千三百四十五"},
      {100000000, "一亿"},
      {100010000, "一亿一万"},
      {2147483647, "二十一亿四千七百四十八万三千六百四十七"},
  };
  for (const auto& [n, text] : cases) {
    EXPECT_EQ(T::toChineseNumber(n), text) << n;
  }
}

TEST(PublicNumberText, PaddedDigits) {
  EXPECT_EQ(T::formatIntToStr(7, 2), "07");
  EXPECT_EQ(T::formatIntToStr(12, 2), "12");
  EXPECT_EQ(T::formatIntToStr(0, 3), "000");
  EXPECT_EQ(T::formatIntToStr(5, 1), "5") << "nothing to pad";
  // The failure line is reached only when nothing is thrown; otherwise the handler also checks the
  // message.
  try {
    T::formatIntToStr(123, 2);
    ADD_FAILURE() << "three digits do not fit in two";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "无法实现！");
  }
  // Each value goes through all three widths. The width is a minimum, so 123 in two digits stays
  // 123.
  const std::tuple<int, const char*, const char*, const char*> swaps[] = {
      {7, "07", "007", "0007"},       {12, "12", "012", "0012"}, {123, "123", "123", "0123"},
      {1000, "1000", "1000", "1000"}, {0, "00", "000", "0000"},
  };
  for (const auto& [value, two, three, four] : swaps) {
    EXPECT_EQ(T::SwapIntToTwoStr(value), two) << value;
    EXPECT_EQ(T::SwapIntToThreeStr(value), three) << value;
    EXPECT_EQ(T::SwapIntToFourStr(value), four) << value;
  }
  EXPECT_EQ(T::fillZeros("7", 3), "007");
  EXPECT_EQ(T::fillZeros("1234", 3), "1234");
  EXPECT_EQ(T::fillZeros("中", 3, "-"), "--中") << "characters, not bytes";
  // The fill is added whole until the length is reached: "ab5" has three characters, so another
  // "ab" follows and the result passes the requested four.
  EXPECT_EQ(T::fillZeros("5", 4, "ab"), "abab5");
  EXPECT_EQ(T::fillZeros("5", 4, ""), "5") << "an empty fill cannot grow the text";
}

TEST(PublicNumberText, NamesColoursAndMasks) {
  EXPECT_EQ(T::getPriceName(1), "白金点");
  EXPECT_EQ(T::getPriceName(0), "手气");
  EXPECT_EQ(T::getPriceName(2), "手气");
  EXPECT_EQ(T::SwapColorHtmlText("hi", true), "<FONT COLOR='#82DCFF'>hi</FONT>");
  EXPECT_EQ(T::SwapColorHtmlText("hi", false), "<FONT COLOR='#A0FA9B'>hi</FONT>");
  EXPECT_EQ(T::SetHtmlColor("x", "white"), "<FONT COLOR='#FFFFFF'>x</FONT>");
  EXPECT_EQ(T::SetHtmlColor("x", "yellow"), "<FONT COLOR='#CEFF31'>x</FONT>");
  // A colour name that is not known returns the text without a tag.
  EXPECT_EQ(T::SetHtmlColor("x", "red"), "x");
  // The first and last characters stay, with one star for each character between them: six letters
  // give four stars.
  EXPECT_EQ(T::getPassStr("secret"), "s****t");
  EXPECT_EQ(T::getPassStr("密码很长"), "密**长");
  EXPECT_EQ(T::getPassStr("abc"), "a*c");
  EXPECT_EQ(T::getPassStr("ab"), "**") << "a short password is never shown whole";
  EXPECT_EQ(T::getPassStr("a"), "*");
  EXPECT_EQ(T::getPassStr(""), "");
}

}  // namespace
}  // namespace app
