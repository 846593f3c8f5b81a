/*
 * Checks the GBK codec from both sides: text is encoded into a fixed-width, zero-filled field, and
 * bytes are decoded to UTF-8 up to the first zero. Two parameterised suites run tables of cases
 * through one assertion each. The round-trip tests at the end join encoder, decoder and byte
 * counter, so a disagreement between them shows up even where no expected bytes are written out.
 */
#include "platform/codec/Gb2312.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Resizing also cuts, so an expected value longer than its width would lose its surplus bytes
// unnoticed; keep the tables within the width.
Bytes padded(Bytes bytes, std::size_t width) {
  bytes.resize(width, 0);
  return bytes;
}

// An empty vector may hand over a null pointer with length 0, which the decoder has to accept.
std::string decode(const Bytes& bytes) { return platform::decodeGbk(bytes.data(), bytes.size()); }

// The name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores.
struct EncodeCase {
  const char* name;
  std::string text;
  std::size_t width;
  Bytes expected;  // before zero fill
};

class EncodeField : public testing::TestWithParam<EncodeCase> {};

// Comparing whole vectors checks the length and the zero fill along with the encoded bytes.
TEST_P(EncodeField, GivesExactlyTheWidthWithoutSplittingACharacter) {
  const EncodeCase& c = GetParam();
  EXPECT_EQ(platform::encodeGb2312Field(c.text, c.width), padded(c.expected, c.width));
}

// Width 5 with three wide characters: two take 4 bytes, the third needs 2 but 1 is left, so that
// byte stays zero. Damaged UTF-8 costs one "?" per byte: in "a\xFF\xC3z" the C3 lacks its
// continuation byte, yet the z after it must survive.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeField,
    testing::Values(EncodeCase{"Ascii", "ab", 16, {0x61, 0x62}},
                    EncodeCase{"TwoChineseCharacters", "中国", 16, {0xD6, 0xD0, 0xB9, 0xFA}},
                    EncodeCase{"CutBeforeTheCharacterThatNoLongerFits", "中国人", 5, {0xD6, 0xD0, 0xB9, 0xFA}},
                    EncodeCase{"CutAfterAsciiBeforeAWideCharacter", "a中", 2, {0x61}},
                    EncodeCase{"ExactFit", "中国", 4, {0xD6, 0xD0, 0xB9, 0xFA}},
                    EncodeCase{"LongAsciiCutAtWidth",
                               "abcdefghijklmnopqrstuvwxyz",
                               16,
                               {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'}},
                    EncodeCase{"GbkOnlyNameZhe", "喆", 16, {0x86, 0xB4}},
                    EncodeCase{"GbkOnlyNameKun", "王堃", 16, {0xCD, 0xF5, 0x88, 0xD2}},
                    EncodeCase{"OutsideGbkBecomesQuestionMark", "a\U0001F600b", 16, {'a', '?', 'b'}},
                    EncodeCase{"ExtensionBIdeographBecomesQuestionMark", "\U00020000", 16, {'?'}},
                    EncodeCase{"InvalidUtf8BecomesQuestionMark", "a\xFF\xC3z", 16, {'a', '?', '?', 'z'}},
                    EncodeCase{"CutSequenceAtEndBecomesQuestionMark", "a\xE4\xB8", 16, {'a', '?', '?'}},
                    EncodeCase{"EmptyText", "", 8, {}}, EncodeCase{"ZeroWidth", "ab", 0, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The count takes no width, so it tells how much room a text needs before any cut: "中国ab" is 2 + 2
// + 1 + 1 = 6.
TEST(Gb2312ByteLength, CountsWireBytesWithReplacements) {
  EXPECT_EQ(platform::gb2312ByteLength(""), 0u);
  EXPECT_EQ(platform::gb2312ByteLength("ab"), 2u);
  EXPECT_EQ(platform::gb2312ByteLength("中国ab"), 6u);
  EXPECT_EQ(platform::gb2312ByteLength("喆堃"), 4u);
  EXPECT_EQ(platform::gb2312ByteLength("\U0001F600"), 1u);  // one "?"
  // Two stray bytes count as two replacements, not as one for the run, matching what the encoder
  // writes.
  EXPECT_EQ(platform::gb2312ByteLength("\xFF\xFE"), 2u);
}

// The bytes go to the decoder exactly as listed, so a case that wants a terminating zero must
// include it.
struct DecodeCase {
  const char* name;
  Bytes bytes;
  std::string expected;
};

class DecodeGbk : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeGbk, ReadsUpToTheFirstZeroLeniently) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(decode(c.bytes), c.expected);
}

// After a lead byte, a zero still ends the field and is not swallowed as a trail byte: 'a', D6, 0,
// 'x' stops before the x. A space cannot be a trail byte either, so D6 alone is replaced and the
// space is read again as itself.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeGbk,
                         testing::Values(DecodeCase{"Ascii", padded({'a', 'b'}, 16), "ab"},
                                         DecodeCase{"Chinese", padded({0xD6, 0xD0, 0xB9, 0xFA}, 16), "中国"},
                                         DecodeCase{"GbkNames", {0x86, 0xB4, 0x88, 0xD2, 0}, "喆堃"},
                                         DecodeCase{"StopsAtFirstZero", {'a', 0, 'b', 'c'}, "a"},
                                         DecodeCase{"FieldWithoutZeroTakesEveryByte", {'a', 'b', 0xD6, 0xD0}, "ab中"},
                                         DecodeCase{"CutFinalCharacter", {'a', 0xD6}, "a\uFFFD"},
                                         DecodeCase{"CutFinalCharacterBeforeZero", {'a', 0xD6, 0, 'x'}, "a\uFFFD"},
                                         DecodeCase{"InvalidLeadByte", {0xFF, 'A'}, "\uFFFDA"},
                                         DecodeCase{
                                             "InvalidTrailByteKeepsTheNextCharacter", {0xD6, ' ', 'B'}, "\uFFFD B"},
                                         DecodeCase{"EuroSignOfWindowsGbk", {0x80, '5'}, "\u20AC5"},
                                         DecodeCase{"FourByteGb18030", {0x81, 0x30, 0x81, 0x30}, "\u0080"},
                                         DecodeCase{"Empty", {}, ""}, DecodeCase{"OnlyZero", {0, 0, 0}, ""}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The length claims 4 bytes, so the pointer has to be tested before the length is believed.
TEST(DecodeGbk, NullDataIsEmpty) { EXPECT_EQ(platform::decodeGbk(nullptr, 4), ""); }

// Each FF byte turns into a three-byte U+FFFD, so 2000 bytes in give 6000 out; an output buffer
// sized like the input would be too small.
TEST(DecodeGbk, LongGarbageBecomesReplacementsAndNeverOverruns) {
  Bytes garbage;
  for (int i = 0; i < 2000; ++i) garbage.push_back(static_cast<std::uint8_t>(0xFF));
  std::string expected;
  for (int i = 0; i < 2000; ++i) expected += "\uFFFD";
  EXPECT_EQ(decode(garbage), expected);
}

TEST(Gb2312RoundTrip, TextThatFitsComesBackAsItWas) {
  const std::vector<std::string> texts = {"ab",       "中国",         "喆堃",  "玩家123", "欢迎来到游戏中心!",
                                          "·—“”《》", "Ｔｅｓｔ全角", "a b\tc"};
  for (const std::string& text : texts) {
    const Bytes field = platform::encodeGb2312Field(text, 32);
    EXPECT_EQ(decode(field), text) << text;
    // No sample holds a zero character and GBK trail bytes start at 0x40, so the first zero marks
    // the end of the text. In a full field the search would give the field's size, which is still
    // the right count.
    const auto used = static_cast<std::size_t>(std::find(field.begin(), field.end(), 0) - field.begin());
    EXPECT_EQ(platform::gb2312ByteLength(text), used) << text;
  }
}

// The text is 18 wide characters, 36 bytes. Widths from 0 to 40 cover the empty field, cuts at odd
// and even places, and fields with room to spare.
TEST(Gb2312RoundTrip, ACutFieldDecodesToAWholePrefix) {
  const std::string text = "这是一个很长很长的房间名字超过了字段";
  for (std::size_t width = 0; width <= 40; ++width) {
    const std::string back = decode(platform::encodeGb2312Field(text, width));
    EXPECT_TRUE(text.starts_with(back)) << width;
    EXPECT_EQ(back.find("\uFFFD"), std::string::npos) << width;
    // An odd width loses its last byte: 7 / 2 * 2 = 6, three whole characters. From 36 upwards the
    // text itself is the limit.
    EXPECT_EQ(platform::gb2312ByteLength(back), std::min<std::size_t>(width / 2 * 2, 36)) << width;
  }
}

}  // namespace
