// The server's mark-up to display text: every rule, the tag repair, the server's own simple tags, and what
// players type.
#include "app/view/common/RichTextSwitch.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display/HtmlText.h"
#include "platform/display/Utf32.h"

namespace app {
namespace {

// Builds the mark-up that the address, name, label and picture rules share, so a case states only
// its target and label. The results are compared exactly, including the quotes and the letter case
// of the tags.
std::string link(const std::string& target, const std::string& label) {
  return "<FONT COLOR='#ffff00'><u><a href=\"event:" + target + "\">" + label + "</a></u></FONT>";
}

// Passes a fixed site address, so the website hint case below has a known text to match.
std::string convert(const std::string& text) { return RichTextSwitch::convert(text, "www.vantor.example"); }

struct Case {
  const char* about;
  std::string input;
  std::string expected;
};

// An unclosed tag first gets a closing </> from the repair. The colour, address and label rules
// turn that mark into their own closing tags; where no rule takes it, it comes out as </p>, which
// explains the endings of the picture and time cases.
TEST(RichTextSwitch, EveryRule) {
  // Colours are swapped and then written without leading zeros: 65280 is 0x00ff00 and gives ff00,
  // while 16711680 is 0xff0000 and gives ff. A time needs the C behind its number: 125C is 2 * 60
  // + 5 seconds, and a negative number is shown by its magnitude.
  const Case cases[] = {
      {"colour by number, bytes swapped", "<Color=255>红字</>", "<font color='#ff0000'>红字</font>"},
      {"no leading zeros", "<Color=65280>绿</>", "<font color='#ff00'>绿</font>"},
      {"lower case tag", "<color=16711680>b</>", "<font color='#ff'>b</font>"},
      {"colour by hexadecimal", "<C=$FF>x</>", "<font color='#ff0000'>x</font>"},
      {"not hexadecimal", "<C=$zz>x</>", "<font color='#0'>x</font>"},
      {"colour as written", "<Color=$ff0000>x</>", "<font color='#ff0000'>x</font>"},
      {"address", "<url=www.a.example>site</>", link("http://www.a.example", "site")},
      {"address with its scheme", "<url=http://a.example>s</>", link("http://a.example", "s")},
      {"a name closed at once", "<name=player7></>", link("[user]player7", "player7")},
      {"a name alone", "<name=player7>", link("[user]player7", "player7")},
      {"a name before text", "<name=player7>hi", link("[user]player7", "player7") + "hi</p>"},
      {"label", "<LABEL=open>点我</>", link("open", "点我")},
      {"picture", "<PIC=abc>", "<b></p>"},
      {"picture with nothing before its first >", "<PIC=>a=b>", link("b", "完成") + "</p>"},
      {"time", "<TIME=125C>", "<FONT COLOR='#ffffff'>2分钟5秒</FONT></p>"},
      {"time without C", "<TIME=125>", "<FONT COLOR='#ffffff'>0分钟0秒</FONT>"},
      {"time not a number", "<TIME=abcC>", "<FONT COLOR='#ffffff'>0分钟0秒</FONT></p>"},
      {"negative time", "<TIME=-61C>", "<FONT COLOR='#ffffff'>1分钟1秒</FONT></p>"},
      {"right click", "请点击右键查看", "请双击查看"},
      {"click right", "右键点击这里", "双击这里"},
      {"backslash", "第一行\\第二行", "第一行\n第二行"},
      {"website hint", "访问 www.vantor.example HINT=点击进入官方网站 吧", "访问 http://www.vantor.example 吧"},
      {"plain text", "普通文字", "普通文字"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(convert(c.input), c.expected) << c.about << ": " << c.input;
  }
}

// A tag still open when the next one starts is closed just before it, and one open at the end is
// closed there. A closing mark with nothing open gets a <p> in front, so the output stays paired.
TEST(RichTextSwitch, TagRepair) {
  const Case cases[] = {
      {"unclosed at the end", "<Color=255>abc", "<font color='#ff0000'>abc</font>"},
      {"unclosed before another tag", "<Color=255>abc<Color=65280>def</>",
       "<font color='#ff0000'>abc</font><font color='#ff00'>def</font>"},
      {"a stray closing tag keeps the text before it", "ab</>cd", "ab<p></p>cd"},
      {"two stray closing tags", "</></>", "<p></p><p></p>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(convert(c.input), c.expected) << c.about << ": " << c.input;
  }
  // Calling the repair alone shows the neutral </> before the conversion replaces it.
  EXPECT_EQ(RichTextSwitch::repairTags("x<br>y"), "x<br>y</>");
  EXPECT_EQ(RichTextSwitch::repairTags("<b>bold</b>"), "<b>bold</b>");
  // A tag that never reaches its > still counts as open, so a mark is put before the next < and
  // another at the end.
  EXPECT_EQ(RichTextSwitch::repairTags("a<b<c"), "a<b</><c</>");
}

// The game server's texts are the system's: their own mark-up stays for the field to render within its
// subset. What the rules put into attributes can never leave them.
TEST(RichTextSwitch, TheServersOwnMarkUpStaysAndRuleValuesStayInTheirAttributes) {
  // Quotes inside a rule's value become entities, so they cannot end the attribute, while entities
  // already in the text are not escaped again. The label case stays unconverted because the repair
  // closes it before the inner tag, leaving it no text. The bytes in the last case are U+E000 and
  // U+E001, both replaced by U+FFFD; the literal is split because the b would otherwise be read as
  // another hexadecimal digit.
  const Case cases[] = {
      {"ordinary HTML after the repair", "x<br>y", "x<br>y</p>"},
      {"bold written by hand", "<b>bold</b>", "<b>bold</b>"},
      {"a link of its own (the field limits it)", "<a href=\"http://evil.example\">x</a>",
       "<a href=\"http://evil.example\">x</a>"},
      {"a quote out of a link target", "<name=x\" target=\"_blank>",
       link("[user]x&quot; target=&quot;_blank", "x&quot; target=&quot;_blank")},
      {"a quote out of a colour", "<Color=$red' size='99>big</>", "<font color='#red&apos; size=&apos;99'>big</font>"},
      {"entities are the server's", "&lt;b&gt; &amp;", "&lt;b&gt; &amp;"},
      {"a tag inside a label", "<LABEL=go><i>x</>", "<LABEL=go></p><i>x</p>"},
      {"the rules' private characters",
       "\xEE\x80\x80"
       "b\xEE\x80\x81",
       "\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(convert(c.input), c.expected) << c.about << ": " << c.input;
  }
}

// What a simple-HTML text field makes of the results.
TEST(RichTextSwitch, TheTextFieldRendersTheSimpleTagsAndKeepsValuesInTheirAttributes) {
  const platform::TextFormat base;
  const auto bold = platform::HtmlText::parse(convert("<b>bold</b>"), base);
  EXPECT_EQ(platform::toUtf8(bold.plain()), "bold");
  ASSERT_EQ(bold.runs().size(), 1u);
  EXPECT_TRUE(bold.runs()[0].format.bold);

  const auto name = platform::HtmlText::parse(convert("<name=x\" target=\"_blank>"), base);
  ASSERT_FALSE(name.runs().empty());
  // The parser turns the entities back into quotes, so the whole typed name is the link target.
  // The empty target on the next line shows that no second attribute came out of it.
  EXPECT_EQ(name.runs()[0].format.url, "event:[user]x\" target=\"_blank");
  EXPECT_TRUE(name.runs()[0].format.target.empty());
  EXPECT_EQ(name.runs()[0].format.color, 0xffff00u);

  const auto red = platform::HtmlText::parse(convert("<Color=255>红字</>"), base);
  ASSERT_EQ(red.runs().size(), 1u);
  EXPECT_EQ(red.runs()[0].format.color, 0xff0000u);

  const auto unknown = platform::HtmlText::parse(convert("<script>x</script>"), base);
  EXPECT_EQ(platform::toUtf8(unknown.plain()), "<script>x</script>") << "a tag outside the subset is text";
}

// What players type goes through the conversion as the text it is.
TEST(RichTextSwitch, APlayersTextShowsAsTyped) {
  const platform::TextFormat base;
  // Each text holds something that the conversion would otherwise change: a tag, a backslash, an
  // entity, a colour or name rule, or quotes.
  for (const std::string typed : {"<b>p</b>", "a\\b", "&amp;", "<Color=255>x</>", "<name=y>", "\"'", "普通"}) {
    // The literal step has to come before the conversion. Applied afterwards, it would act on tags
    // that the rules had already produced.
    const auto shown = platform::HtmlText::parse(convert(RichTextSwitch::literal(typed)), base);
    EXPECT_EQ(platform::toUtf8(shown.plain()), typed);
    for (const auto& run : shown.runs()) {
      // Comparing the plain text is not enough, since a tag could vanish and leave only its
      // formatting behind. Each run must therefore still have the base format.
      EXPECT_EQ(run.format, base) << typed;
    }
  }
}

TEST(RichTextSwitch, RestrictFormatHoldsSizesAndKeepsOnlyEventLinks) {
  struct Limit {
    int size;
    std::string url;
    int size_after;
    std::string url_after;
  };
  // Sizes are held between 12 and 48, so 128 becomes 48 and 1 becomes 12. The link prefix is
  // matched with its letter case, which is why EVENT:x is dropped.
  const Limit cases[] = {
      {24, "", 24, ""},
      {128, "", 48, ""},
      {1, "", 12, ""},
      {30, "event:[user]p7", 30, "event:[user]p7"},
      {24, "http://evil.example", 24, ""},
      {24, "EVENT:x", 24, ""},
      {24, "javascript:x", 24, ""},
  };
  for (const Limit& c : cases) {
    platform::TextFormat format;
    format.size = c.size;
    format.url = c.url;
    format.target = "_blank";
    RichTextSwitch::restrictFormat(format, 12, 48);
    EXPECT_EQ(format.size, c.size_after) << c.size;
    EXPECT_EQ(format.url, c.url_after) << c.url;
    // The window target goes together with the link: it is cleared when the address is cleared and
    // kept when the address stays.
    EXPECT_EQ(format.target.empty(), c.url_after.empty()) << c.url;
  }
}

TEST(RichTextSwitch, ManyBrokenTagsInARowStayText) {
  std::string text;
  // Each opening is followed by another before any > appears, so no tag is complete. With 6000 of
  // them in a row, a rule that searched to the end of the text from each one would do quadratic
  // work.
  for (int i = 0; i < 2000; ++i) {
    text += "<PIC=<TIME=<name=";
  }
  const std::string out = convert(text);
  EXPECT_FALSE(out.empty());
  // The text must not vanish, yet no raw picture opening may be left in it.
  EXPECT_EQ(out.find("<PIC"), std::string::npos);
}

TEST(RichTextSwitch, SwitchBgrToRgbSwapsTheLowestAndThirdBytes) {
  EXPECT_EQ(RichTextSwitch::switchBgrToRgb(0x0000ff), 0xff0000);
  // 0x56 moves from the lowest byte to the third, 0x12 moves the other way and 0x34 stays in the
  // middle. A second swap would restore the value.
  EXPECT_EQ(RichTextSwitch::switchBgrToRgb(0x123456), 0x563412);
  EXPECT_EQ(RichTextSwitch::switchBgrToRgb(0x00ff00), 0x00ff00);
}

}  // namespace
}  // namespace app
