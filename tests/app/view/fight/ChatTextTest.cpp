// The chat's texts without a screen: masking banned words, splitting a private line, building shown lines.
#include <gtest/gtest.h>

#include <string>

#include "app/view/fight/ChatBanWords.h"
#include "app/view/fight/ChatLine.h"
#include "app/view/fight/FightChatView.h"

namespace app {
namespace {

struct MaskCase {
  const char* pattern;
  const char* line;
  const char* sent;
};

TEST(ChatBanWords, MasksEveryBannedWordWithOneStar) {
  std::string many;
  for (int i = 0; i < 200; ++i) {
    many += "词" + std::to_string(i) + "号|";
  }
  many += "坏蛋";
  const MaskCase cases[] = {
      {"坏蛋|笨", "你这个坏蛋真笨啊", "你这个*真*啊"},
      {"坏蛋|笨", "没有问题", "没有问题"},
      {"坏蛋", "坏蛋坏蛋", "**"},
      {"a.c|x+", "abc axxxc", "* a*c"},
      {"(坏|笨)", "坏笨好", "**好"},
      {"BAD", "bad BAD", "bad *"},  // case counts, as in the pattern
      // An empty word would mask the empty text at every place: dropped.
      {"坏||笨|", "坏人笨人", "*人*人"},
      {"", "什么都不禁", "什么都不禁"},
      {"|", "什么都不禁", "什么都不禁"},
      // A pattern that does not compile: its words as they are written.
      {"(坏|a[b", "坏 (坏 a[b ab", "坏 * * ab"},
      {"x(|y", "x(|y x(", "*|* *"},
      // A word that can match nothing masks only what it matches.
      {"z*", "azzb", "a*b"},
      // A long plain list goes through the character tree, with the same answers.
      {many.c_str(), "词7号和词199号是坏蛋", "*和*是*"},
  };
  for (const MaskCase& c : cases) {
    ChatBanWords words;
    EXPECT_EQ(words.mask(c.pattern, c.line), c.sent) << "pattern " << c.pattern << ", line " << c.line;
  }
}

TEST(ChatBanWords, FollowsAChangedPattern) {
  ChatBanWords words;
  EXPECT_EQ(words.mask("坏", "坏笨"), "*笨");
  EXPECT_EQ(words.mask("笨", "坏笨"), "坏*");
  EXPECT_EQ(words.mask("", "坏笨"), "坏笨");
}

struct SplitCase {
  const char* input;
  const char* sendStr;
  const char* target;
};

TEST(ChatSplit, SlashNameAndSpaceAddressAPlayerAnywhereInTheLine) {
  const SplitCase cases[] = {
      {"/张三 你好", "你好", "张三"}, {"你好/张三 吗", "你好吗", "张三"},
      {"/张三", "/张三", ""},      // no space after the name: nobody
      {"/ 你好", "/ 你好", ""},    // no name
      {"a / /b c", "a / c", "b"},  // the first slash with a name and a space
      {"/a/b c", "c", "a/b"},         {"/张三 ", "", "张三"},
      {"大家好", "大家好", ""},       {"", "", ""},
  };
  for (const SplitCase& c : cases) {
    const auto line = FightChatView::splitPrivate(c.input);
    EXPECT_EQ(line.sendStr, c.sendStr) << c.input;
    EXPECT_EQ(line.targetUserName, c.target) << c.input;
  }
}

constexpr const char* YELLOW = "<FONT COLOR='#ffff00'>";

std::string link(const std::string& target, const std::string& label) {
  return std::string(YELLOW) + "<a href='event:[user]" + target + "'>" + label + "</a></FONT>";
}

TalkRecord talk(std::string from, std::string to, std::string msg) {
  TalkRecord record;
  record.fromName = std::move(from);
  record.toName = std::move(to);
  record.msg = std::move(msg);
  return record;
}

TEST(ChatLine, BuildsTheFourFormsWithTheOwnNameAsYou) {
  const std::string you = std::string(YELLOW) + "您</FONT>";
  EXPECT_EQ(ChatLine::build(talk("", "", "系统消息"), "我"), "系统消息");
  EXPECT_EQ(ChatLine::build(talk("我", "", "大家好"), "我"), "[" + you + "]说：大家好");
  EXPECT_EQ(ChatLine::build(talk("ab", "", "hi"), "我"), "[" + link("ab", "ab") + "]说：hi");
  EXPECT_EQ(ChatLine::build(talk("ab", "我", ""), "我"), link("ab", "ab") + "要找" + you);
  EXPECT_EQ(ChatLine::build(talk("我", "ab", "hi"), "我"), "[" + you + "]对[" + link("ab", "ab") + "]说：hi");
  // Without an own nickname no empty name turns into "您".
  EXPECT_EQ(ChatLine::build(talk("", "", "x"), ""), "x");
}

TEST(ChatLine, EscapesNamesAndMessagesAndEncodesTheLinkTarget) {
  const std::string name = "<b>'x\"&amp;";
  const std::string line = ChatLine::build(talk(name, "", "<font size='90'>a</font>\\&lt;"), "我");
  EXPECT_EQ(line, "[" + link("%3Cb%3E%27x%22%26amp%3B", "&lt;b&gt;&apos;x&quot;&amp;amp;") +
                      "]说：&lt;font size=&apos;90&apos;&gt;a&lt;/font&gt;&#92;&amp;lt;");
  EXPECT_EQ(ChatLine::linkedName(ChatLine::linkTarget(name)), name);
}

TEST(ChatLine, ReadsOnlyUserLinksThatDecodeWhole) {
  EXPECT_EQ(ChatLine::linkedName("[user]%E5%BC%A0%E4%B8%89"), "张三");
  EXPECT_EQ(ChatLine::linkedName("[user]a+b"), "a+b");
  EXPECT_EQ(ChatLine::linkedName("[user]"), std::nullopt);
  EXPECT_EQ(ChatLine::linkedName("[user]%E5%B"), std::nullopt);
  EXPECT_EQ(ChatLine::linkedName("[user]%zz"), std::nullopt);
  EXPECT_EQ(ChatLine::linkedName("join"), std::nullopt);
  EXPECT_EQ(ChatLine::linkedName("[USER]a"), std::nullopt);
}

}  // namespace
}  // namespace app
