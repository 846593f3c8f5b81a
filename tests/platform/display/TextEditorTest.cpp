#include "platform/display/TextEditor.h"

#include <gtest/gtest.h>

namespace {

using platform::CharacterSet;
using platform::TextEditor;

TEST(CharacterSet, PatternsTable) {
  struct Case {
    std::u32string pattern;
    std::u32string accepted;
    std::u32string refused;
  };
  const Case cases[] = {
      {U"0-9", U"0123456789", U"a -.中"},
      {U"a-zA-Z_0-9", U"azAZ_09", U"- \t中!"},
      {U"^\uFE52", U"a中 -\uFE51", U"\uFE52"},
      {U"A-Z^Q", U"APZ", U"Qa"},
      {U"\\-\\^\\\\", U"-^\\", U"a"},
      {U"9-0", U"05", U"a"},  // a reversed range still means 0 to 9
      {U"", U"", U"a0 "},     // an empty set takes nothing
  };
  for (const auto& c : cases) {
    const CharacterSet set(c.pattern);
    for (char32_t ch : c.accepted) EXPECT_TRUE(set.accepts(ch)) << static_cast<int>(ch);
    for (char32_t ch : c.refused) EXPECT_FALSE(set.accepts(ch)) << static_cast<int>(ch);
  }
  EXPECT_TRUE(CharacterSet().accepts(U'中'));
}

TEST(TextEditor, TypingKeepsOnlyAllowedCharacters) {
  TextEditor digits;
  digits.setRestrict(CharacterSet(U"0-9"));
  EXPECT_EQ(digits.acceptable(U"12a3 4"), U"1234");

  // The login password: letters, digits and "_" only; neither a hyphen nor a blank gets in.
  TextEditor password;
  password.setRestrict(CharacterSet(U"a-zA-Z_0-9"));
  EXPECT_EQ(password.acceptable(U"ab-c d_9"), U"abcd_9");

  TextEditor line;
  EXPECT_EQ(line.acceptable(U"a\nb\rc\x01"), U"abc");  // a single line takes no line break
  line.setMultiline(true);
  EXPECT_EQ(line.acceptable(U"a\nb\rc"), U"a\nb\nc");
}

TEST(TextEditor, MaximumCharactersCountsTheSelectionAsRoom) {
  TextEditor e;
  e.setMaxChars(24);
  e.setText(std::u32string(23, U'x'));
  e.setCaret(23);
  EXPECT_EQ(e.acceptable(U"ab"), U"a");  // the 24th fits
  e.insert(e.acceptable(U"ab"));
  EXPECT_EQ(e.acceptable(U"c"), U"");  // the 25th does not
  EXPECT_EQ(e.text().size(), 24u);

  TextEditor small;
  small.setMaxChars(4);
  small.setText(U"abcd");
  small.setSelection(1, 3);
  EXPECT_EQ(small.acceptable(U"xyz"), U"xy");
  small.insert(U"xy");
  EXPECT_EQ(small.text(), U"axyd");
  EXPECT_EQ(small.caret(), 3u);

  // Code may set a longer text; typing then adds nothing until there is room.
  small.setText(U"abcdef");
  EXPECT_EQ(small.acceptable(U"q"), U"");
}

TEST(TextEditor, CaretSelectionAndDeleting) {
  TextEditor e;
  e.setText(U"中文ab");
  e.setCaret(99);
  EXPECT_EQ(e.caret(), 4u);
  e.moveLeft(true);
  e.moveLeft(true);
  EXPECT_EQ(e.selectionBegin(), 2u);
  EXPECT_EQ(e.selectionEnd(), 4u);
  e.moveLeft(false);  // collapses to the selection's start
  EXPECT_EQ(e.caret(), 2u);
  EXPECT_FALSE(e.hasSelection());
  EXPECT_TRUE(e.deleteBackward());
  EXPECT_EQ(e.text(), U"中ab");
  EXPECT_TRUE(e.deleteForward());
  EXPECT_EQ(e.text(), U"中b");
  e.moveEnd(false);
  EXPECT_FALSE(e.deleteForward());
  e.moveHome(true);
  EXPECT_TRUE(e.deleteBackward());  // deletes the selection
  EXPECT_EQ(e.text(), U"");
  EXPECT_FALSE(e.deleteBackward());
  e.setText(U"abc");
  e.selectAll();
  e.insert(U"z");
  EXPECT_EQ(e.text(), U"z");
  e.setSelection(5, 0);  // clamped to the text
  EXPECT_EQ(e.selectionEnd(), 1u);
}

}  // namespace
