/*
 * Checks that the parser turns mark-up into runs of formatted text, that broken or hostile mark-up
 * keeps its text, and that run editing, escaping and UTF-8 conversion give exact results. Most
 * tests hand a table of cases to expectCases, which parses each string over one fixed base format,
 * flattens the runs with describe and compares the two strings. An expectation therefore shows
 * where runs split as well as what they hold.
 */
#include "platform/display/HtmlText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display/Utf32.h"

namespace {

using platform::HtmlText;
using platform::StyledText;
using platform::TextAlign;
using platform::TextFormat;

// One run as "text|attributes", attributes only where they differ from the base format; runs joined by " ".
std::string describe(const StyledText& text, const TextFormat& base) {
  // Run text may itself hold blanks, so several blanks in a row carry meaning: "bold|b   it|i" is
  // three runs, the middle one a single unformatted blank between two joining blanks.
  std::string out;
  for (const auto& run : text.runs()) {
    if (!out.empty()) out += " ";
    std::string body = platform::toUtf8(run.text);
    std::string shown;
    // Line breaks are shown as a backslash and n so that an expectation stays on one line. Going
    // byte by byte does not harm multi-byte characters, because their bytes are copied unchanged
    // and in order.
    for (char c : body) shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    out += shown;
    const TextFormat& f = run.format;
    std::string attrs;
    auto add = [&](const std::string& a) { attrs += (attrs.empty() ? "" : ",") + a; };
    // Six digits with leading zeros keep the channels readable: 0x00FF00 prints as c=00ff00.
    if (f.color != base.color) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "c=%06x", f.color);
      add(hex);
    }
    if (f.size != base.size) add("s=" + std::to_string(f.size));
    if (f.font != base.font) add("f=" + f.font);
    // These are printed when set, without a look at the base, so a base that set them would show
    // them on every run that inherits them.
    if (f.bold) add("b");
    if (f.italic) add("i");
    if (f.underline) add("u");
    if (f.align == TextAlign::Center) add("center");
    if (f.align == TextAlign::Right) add("right");
    if (!f.url.empty()) add("a=" + f.url);
    if (!f.target.empty()) add("t=" + f.target);
    if (!attrs.empty()) out += "|" + attrs;
  }
  return out;
}

struct Case {
  const char* html;
  const char* runs;
};

// The fixed size 12 is what relative sizes count from: '+2' gives 14, and '-4' nested inside it
// gives 10, so a relative size builds on the enclosing tag and not on the base.
TextFormat base() {
  TextFormat f;
  f.size = 12;
  f.color = 0x000000;
  return f;
}

void expectCases(std::initializer_list<Case> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(describe(HtmlText::parse(c.html, base()), base()), c.runs) << "html: " << c.html;
  }
}

// A paragraph's closing break belongs to the paragraph's own run, hence "mid\n" is centred as a
// whole. A carriage return with a line feed counts as one break.
TEST(HtmlText, WellFormedTags) {
  expectCases({
      {"plain", "plain"},
      {"", ""},
      {"<font color='#ff0000'>红字</font>", "红字|c=ff0000"},
      {"<FONT COLOR=\"#FF0000\">x</FONT>y", "x|c=ff0000 y"},
      {"<font color=#00ff00 size='16' face='Arial'>g</font>", "g|c=00ff00,s=16,f=Arial"},
      {"<font size='+2'>a<font size='-4'>b</font></font>", "a|s=14 b|s=10"},
      {"<b>bold</b> <i>it</i> <u>under</u>", "bold|b   it|i   under|u"},
      {"a<br>b<BR/>c<br />d", "a\\nb\\nc\\nd"},
      {"<p align='center'>mid</p><p align=\"right\">r</p>left", "mid\\n|center r\\n|right left"},
      {"<a href=\"event:join\">加入</a>", "加入|a=event:join"},
      {"<FONT COLOR='#ffff00'><u><a href=\"event:[user]p7\">p7</a></u></FONT>", "p7|c=ffff00,u,a=event:[user]p7"},
      {"<a href='http://x/feedback/' target='_blank'>点击查看</a>", "点击查看|a=http://x/feedback/,t=_blank"},
      {"line1\nline2\r\nline3\rline4", "line1\\nline2\\nline3\\nline4"},
  });
}

// Short numbers are not widened as in CSS: "#ff00" is simply the number 0xFF00, which is green.
// Text that does not start with a hex digit gives 0.
TEST(HtmlText, ColoursAreHexNumbers) {
  EXPECT_EQ(HtmlText::parseColor("#ff00"), 0x00FF00u);
  EXPECT_EQ(HtmlText::parseColor("#0"), 0u);
  EXPECT_EQ(HtmlText::parseColor("#FFFFFF"), 0xFFFFFFu);
  EXPECT_EQ(HtmlText::parseColor("0x123"), 0x123u);
  EXPECT_EQ(HtmlText::parseColor("red"), 0u);
  EXPECT_EQ(HtmlText::parseColor(""), 0u);
  EXPECT_EQ(HtmlText::parseColor("#12345678"), 0x345678u);  // a longer number keeps its low 24 bits
  expectCases({{"<font color='#ff00'>绿</font>", "绿|c=00ff00"}});
}

// An entity that is unknown, lacks its semicolon or names no valid character (zero, a surrogate, a
// number beyond Unicode) stays as typed.
TEST(HtmlText, EntitiesDecodeInTextAndAttributes) {
  expectCases({
      {"&lt;b&gt; &amp; &quot;q&quot; &apos;s&apos;", "<b> & \"q\" 's'"},
      {"&#20013;&#x6587;&nbsp;.", "中文\u00A0."},
      {"&bogus; & &#0; &#xD800; &#99999999; &lt", "&bogus; & &#0; &#xD800; &#99999999; &lt"},
      {"<a href='event:a&amp;b'>x</a>", "x|a=event:a&b"},
  });
}

// What the alert's mark-up repair leaves: unbalanced and stray tags must not lose text or formats.
TEST(HtmlText, UnbalancedTagsAreLenient) {
  // Paragraph tags break only between two pieces of text: none before "stray", none after a final
  // "y", and one for several in a row. A closing tag ends its own format only: in the bold and
  // underline case </b> leaves the underline on " under".
  expectCases({
      {"x<br>y</p>", "x\\ny"},
      {"ab<p></p>cd", "ab\\ncd"},
      {"</p>stray</b></font></u></a>", "stray"},
      {"<b>open to the end", "open to the end|b"},
      {"<b><u>both</b> under</u> none", "both|b,u  under|u  none"},
      {"<font color='#ff0000'><b>x</font>y</b>z", "x|c=ff0000,b y|b z"},
      // The success alert after the repair: the link must stay yellow, underlined and clickable.
      {"提交成功，<FONT COLOR='#ffff00'></p><u></p><a href='http://h/feedback/' target='_blank'>点击查看</a>"
       "<p></u><p></FONT>",
       "提交成功，\\n 点击查看|c=ffff00,u,a=http://h/feedback/,t=_blank"},
      {"<p><p><p>a</p></p></p><p></p>b", "a\\nb"},
  });
}

TEST(HtmlText, UnknownAndBrokenTagsShowAsText) {
  // In "<<b>>" the first bracket is text, <b> is a tag and the last bracket is bold text. A quoted
  // value may contain a closing bracket, and the colour "a>b" is read up to its first non-hex
  // character, giving 0x00000a.
  expectCases({
      {"<PIC=x>a", "<PIC=x>a"},
      {"<script>alert(1)</script>", "<script>alert(1)</script>"},
      {"<img src='x'>", "<img src='x'>"},
      {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
      {"<b", "<b"},
      {"<b>x<", "x<|b"},
      {"<font color='#ff0000>never closed", "<font color='#ff0000>never closed"},
      {"<b !!>x", "<b !!>x"},
      {"<<b>>", "< >|b"},
      {"<font color='a>b'>q</font>", "q|c=00000a"},
      {"<>", "<>"},
      {"</>", "</>"},
  });
}

TEST(HtmlText, HostileInputStaysBoundedAndWhole) {
  std::string deep;
  for (int i = 0; i < 20000; ++i) deep += "<b><font color='#ff0000'>";
  deep += "x";
  for (int i = 0; i < 20000; ++i) deep += "</font>";
  const auto text = HtmlText::parse(deep, base());
  EXPECT_EQ(text.plain(), U"x");

  // Each undecodable byte becomes one U+FFFD. The first bracket starts no known tag and stays,
  // while <b> is still recognised and removed.
  std::string garbage = "\xff\xfe<\x80<b>\xc3(\xe4\xb8";  // broken UTF-8 around a real tag
  EXPECT_EQ(HtmlText::parse(garbage, base()).plain(), U"\uFFFD\uFFFD<\uFFFD\uFFFD(\uFFFD\uFFFD");

  // Sizes are clamped to 1 to 128, even when the number would not fit a 32-bit integer.
  EXPECT_EQ(describe(HtmlText::parse("<font size='99999999999'>s</font><font size='0'>t</font>", base()), base()),
            "s|s=128 t|s=1");
}

TEST(HtmlText, EscapeRoundTripsThroughTheParser) {
  const std::string hostile = "<b>name</b> & 'x' \"y\"";
  EXPECT_EQ(HtmlText::escape(hostile), "&lt;b&gt;name&lt;/b&gt; &amp; &apos;x&apos; &quot;y&quot;");
  EXPECT_EQ(platform::toUtf8(HtmlText::parse(HtmlText::escape(hostile), base()).plain()), hostile);
}

TEST(StyledText, ReplaceKeepsFormatsAroundTheEdit) {
  TextFormat red = base();
  red.color = 0xFF0000;
  StyledText text(U"abc", base());
  text.append(U"def", red);
  // The range is half open: 2 to 4 takes out "cd". The inserted "XY" has the same format as "ab",
  // so the two become one run.
  text.replace(2, 4, U"XY", base());
  EXPECT_EQ(describe(text, base()), "abXY ef|c=ff0000");
  text.replace(0, 0, U"<", red);
  EXPECT_EQ(describe(text, base()), "<|c=ff0000 abXY ef|c=ff0000");
  // Positions past the end are clamped, so this appends.
  text.replace(100, 200, U"!", base());
  EXPECT_EQ(text.plain(), U"<abXYef!");
  text.replace(0, 100, U"", base());
  EXPECT_TRUE(text.empty());
}

TEST(Utf32, DecodesAndEncodes) {
  EXPECT_EQ(platform::toUtf32("a中\xF0\x9F\x98\x80"), U"a中\U0001F600");
  EXPECT_EQ(platform::toUtf8(U"a中\U0001F600"), "a中\xF0\x9F\x98\x80");
  EXPECT_EQ(platform::toUtf32("\xC0\xAF"), U"\uFFFD\uFFFD");            // overlong
  EXPECT_EQ(platform::toUtf32("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
  EXPECT_EQ(platform::toUtf32("\xE4\xB8"), U"\uFFFD\uFFFD");            // cut short
}

}  // namespace
