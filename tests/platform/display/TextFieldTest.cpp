/*
 * Checks text fields by sending typing, keys and clicks through a Stage and then reading back
 * text, selection, focus, events, measured sizes and drawn pixels. Screen supplies a fresh stage
 * and input fields to the tests of typing, focus and links, while Canvas supplies a renderer to
 * the test that counts redraws. Typing goes to the field that has the focus, so those tests set
 * the focus before they send text or keys. The tests of size and scrolling need no stage and
 * question a bare TextField.
 */
#include "platform/display/TextField.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/LabelButton.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"

using namespace platform;

namespace {

struct Screen {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();

  // The field is 200 by 30, so fields placed at y 0 and y 50 do not overlap and a click lands on
  // one of them at most.
  std::shared_ptr<TextField> input(const std::string& name, double x, double y) {
    auto f = TextField::create();
    f->setName(name);
    f->setInput(true);
    f->setSize(200, 30);
    f->setPosition(x, y);
    stage->addChild(f);
    return f;
  }
  void click(double x, double y) {
    stage->pointerMove({x, y});
    stage->pointerDown({x, y});
    stage->pointerUp({x, y});
  }
};

// A software renderer over a surface, like the headless screen.
struct Canvas {
  // Members are initialised in the order they are declared, and each initialiser here uses the one
  // before it, so this order must stay.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::shared_ptr<RendererLife> life = std::make_shared<RendererLife>(renderer);
  RenderContext ctx{life, Transform{}, Rect{0, 0, 400, 200}};
  ~Canvas() {
    // Teardown runs backwards: the shared life object is let go first, then the renderer, and the
    // surface last because the renderer draws into it.
    life.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

TEST(TextField, TypingFollowsAllowedCharactersAndMaximum) {
  Screen s;
  auto password = s.input("password", 0, 0);
  password->setRestrict("a-zA-Z_0-9");
  password->setMaxChars(24);
  password->setDisplayAsPassword(true);
  s.stage->setFocus(password);
  // Of the eight characters typed, the hyphen and the blank are dropped, which leaves six, hence
  // six asterisks in the mask.
  EXPECT_TRUE(s.stage->textInput("ab-c d_9"));
  EXPECT_EQ(password->plainText(), "abcd_9");
  EXPECT_EQ(password->text(), "******");  // the dump never shows a password
  // Six characters are already there, so 18 of these 30 fit and the length stops at 24.
  s.stage->textInput(std::string(30, 'x'));
  EXPECT_EQ(password->length(), 24u);
  s.stage->textInput("y");
  EXPECT_EQ(password->length(), 24u);

  auto desk = s.input("inputDeskID", 0, 50);
  desk->setRestrict("0-9");
  s.stage->setFocus(desk);
  s.stage->textInput("1a2中3");
  EXPECT_EQ(desk->plainText(), "123");

  // Code may set any text; the rules are for typing.
  desk->setText("abc");
  EXPECT_EQ(desk->plainText(), "abc");
}

TEST(TextField, TextInputEventComesFirstAndCanRefuse) {
  Screen s;
  auto name = s.input("name", 0, 0);
  name->setRestrict("a-z");
  std::vector<std::string> seen;
  int changes = 0;
  // The listener sees text already filtered by the restriction, so "ab1" arrives as "ab". It then
  // counts 0+2, 2+7 and 2+2 against 4, and refuses only "toolong". The event text is measured in
  // bytes, which equals characters here because the restriction lets through a to z only.
  name->addEventListener(TextEvent::kTextInput, [&](Event& e) {
    auto& t = static_cast<TextEvent&>(e);
    seen.push_back(t.text());
    if (name->length() + t.text().size() > 4) t.preventDefault();  // a length rule of the program's
  });
  name->addEventListener(TextEvent::kChange, [&](Event&) { ++changes; });
  s.stage->setFocus(name);
  s.stage->textInput("ab1");
  s.stage->textInput("toolong");
  s.stage->textInput("cd");
  EXPECT_EQ(seen, (std::vector<std::string>{"ab", "toolong", "cd"}));  // after the allowed-character rule
  EXPECT_EQ(name->plainText(), "abcd");
  EXPECT_EQ(changes, 2);
  name->setText("x");
  EXPECT_EQ(changes, 2);  // setting from code is not a change by typing
}

TEST(TextField, CaretSelectionKeysAndComposition) {
  Screen s;
  auto f = s.input("chat", 0, 0);
  f->setText("ac");
  s.stage->setFocus(f);
  f->setCaretIndex(1);
  s.stage->textInput("b");
  EXPECT_EQ(f->plainText(), "abc");
  EXPECT_EQ(f->caretIndex(), 2u);
  // Backspace with a selection removes the selected "ab" as a whole, not just one character before
  // the caret.
  f->setSelection(0, 2);
  s.stage->keyDown(Key::Backspace, 8);
  EXPECT_EQ(f->plainText(), "c");
  // The caret has to stand after "c" before the composition starts, since the committed text goes
  // in at the caret.
  s.stage->keyDown(Key::End, 0);
  f->composeText("zhong", 5);
  EXPECT_EQ(f->plainText(), "c");  // composing is not typing yet
  s.stage->textInput("中");
  EXPECT_EQ(f->plainText(), "c中");
  // The third argument extends the selection: the caret goes from 2 to 1 while the other end stays
  // at 2, so "中" is selected.
  s.stage->keyDown(Key::Left, 0, true);
  EXPECT_EQ(f->selectionBeginIndex(), 1u);
  EXPECT_EQ(f->selectionEndIndex(), 2u);
}

TEST(TextField, EnterBreaksOnlyMultilineFieldsAndStillReachesTheStage) {
  Screen s;
  auto line = s.input("line", 0, 0);
  auto box = s.input("box", 0, 50);
  box->setMultiline(true);
  int enters = 0;
  // Listening on the stage shows that the key event arrives there whether or not the field used
  // Enter for a line break, so both presses are counted.
  s.stage->addEventListener(KeyEvent::kKeyDown, [&](Event& e) {
    if (static_cast<KeyEvent&>(e).key() == Key::Enter) ++enters;
  });
  s.stage->setFocus(line);
  line->setText("a");
  line->setCaretIndex(1);
  s.stage->keyDown(Key::Enter, 13);
  EXPECT_EQ(line->plainText(), "a");
  s.stage->setFocus(box);
  box->setText("a");
  box->setCaretIndex(1);
  // The key press alone puts in the line break; no text input carries it. The "b" typed next then
  // lands on the second line.
  s.stage->keyDown(Key::Enter, 13);
  s.stage->textInput("b");
  EXPECT_EQ(box->plainText(), "a\nb");
  EXPECT_EQ(box->numLines(), 2);
  EXPECT_EQ(enters, 2);
}

TEST(TextField, TabOrderFollowsTabIndexAndTextDoesNotTakeFocus) {
  Screen s;
  auto password = s.input("password", 0, 50);
  auto name = s.input("name", 0, 0);
  name->setTabIndex(1);
  password->setTabIndex(2);
  auto label = TextField::create();
  label->setText("帐号不能为空!");
  label->setSize(200, 30);
  label->setY(100);
  s.stage->addChild(label);
  std::vector<std::string> focus;
  // Each closure copies the name, because f refers to an element of a temporary list that is gone
  // when the loop ends, while the listeners live on.
  for (auto& f : {name, password}) {
    f->addEventListener(DisplayEvents::kFocusIn, [&focus, n = f->name()](Event&) { focus.push_back("in " + n); });
    f->addEventListener(DisplayEvents::kFocusOut, [&focus, n = f->name()](Event&) { focus.push_back("out " + n); });
  }
  s.stage->setFocus(name);
  s.stage->keyDown(Key::Tab, 9);
  EXPECT_EQ(s.stage->focus(), password);
  // Tab on the field with the highest index wraps round to the lowest, and the label is passed
  // over.
  s.stage->keyDown(Key::Tab, 9);
  EXPECT_EQ(s.stage->focus(), name);
  s.click(10, 110);  // plain text takes no focus: the press takes it away like any other
  EXPECT_EQ(s.stage->focus(), nullptr);
  s.click(10, 10);
  EXPECT_EQ(s.stage->focus(), name);
  EXPECT_EQ(focus, (std::vector<std::string>{"in name", "out name", "in password", "out password", "in name",
                                             "out name", "in name"}));
}

TEST(TextField, LinkClicksRaiseEventsAndOpenNothing) {
  Screen s;
  auto f = TextField::create();
  f->setAutoSize(true);
  // The two links take different paths: the "event:" address raises kLink with the prefix removed,
  // and the ordinary address raises kAddressLink with its target.
  f->setHtmlText("ab<a href='event:[user]p7'>p7</a>cd<a href='http://h/feedback/' target='_blank'>点击查看</a>");
  s.stage->addChild(f);
  std::vector<std::string> links;
  s.stage->addEventListener(TextEvent::kLink, [&](Event& e) { links.push_back(static_cast<TextEvent&>(e).text()); });
  s.stage->addEventListener(TextEvent::kAddressLink, [&](Event& e) {
    auto& t = static_cast<TextEvent&>(e);
    links.push_back("open " + t.text() + " in " + t.linkTarget());
  });
  const double y = TextField::kGutter + 3;
  // Where the links lie, from the widths of the text before them.
  TextField probe;
  probe.setAutoSize(true);
  probe.setText("ab");
  // Two pixels past the width of "ab" lies inside the first link. The second position works the
  // same way, four pixels past "abp7cd". The probe keeps the default format, so its widths match
  // those of the field.
  const double linkX = TextField::kGutter + probe.textWidth() + 2;
  probe.setText("abp7cd");
  const double secondX = TextField::kGutter + probe.textWidth() + 4;
  s.click(TextField::kGutter + 1, y);  // "a": no link
  s.click(linkX, y);
  s.click(secondX, y);
  s.click(f->fieldWidth() + 50, y);  // beside the field
  EXPECT_EQ(links, (std::vector<std::string>{"[user]p7", "open http://h/feedback/ in _blank"}));
}

TEST(TextField, AutoSizeGrowsFromTheLeftEdge) {
  TextField f;
  f.setX(300);
  f.setAutoSize(true);
  f.setText("提交成功");
  const double one = f.fieldWidth();
  EXPECT_EQ(one, f.textWidth() + 2 * TextField::kGutter);
  EXPECT_EQ(f.fieldHeight(), f.textHeight() + 2 * TextField::kGutter);
  f.setText("提交成功提交成功");
  // Twice the characters give a little less than twice the field width, because the two gutters
  // are counted once in both cases.
  EXPECT_GT(f.fieldWidth(), one * 1.8);
  EXPECT_EQ(f.x(), 300);
  EXPECT_EQ(f.width(), f.fieldWidth());

  TextField wrapped;
  wrapped.setSize(60, 20);
  wrapped.setWordWrap(true);
  wrapped.setAutoSize(true);
  wrapped.setText("中文字体排版测试中文字体排版测试");
  // With word wrap on, auto-size leaves the width at 60 and fits only the height to the wrapped
  // lines.
  EXPECT_EQ(wrapped.fieldWidth(), 60);
  EXPECT_GT(wrapped.numLines(), 2);
  EXPECT_EQ(wrapped.fieldHeight(), wrapped.textHeight() + 2 * TextField::kGutter);
}

TEST(TextField, AutoSizeCanKeepTheCentreOrTheRightEdge) {
  TextField centred;
  centred.setSize(200, 30);
  centred.setAutoSize(TextAutoSize::Center);
  centred.setText("ab");
  const Rect box = centred.localBounds();
  EXPECT_EQ(box.width, centred.textWidth() + 2 * TextField::kGutter);
  // The left edge is rounded to a whole pixel: a box 31 wide in 200 would start at 84.5 and so be
  // placed at 85.
  EXPECT_EQ(box.x, std::round((200 - box.width) / 2));
  TextField right;
  right.setSize(200, 30);
  right.setAutoSize(TextAutoSize::Right);
  right.setText("abc");
  EXPECT_EQ(right.localBounds().right(), 200);
}

TEST(TextField, ScrollsLongText) {
  TextField f;
  f.setSize(100, 40);
  f.setText("1\n2\n3\n4\n5\n6\n7\n8");
  EXPECT_GT(f.maxScrollV(), 4);
  // Scroll positions count lines from 1. A value too high is cut to the maximum, where the last of
  // the eight lines is in view, and 0 is raised to 1.
  f.setScrollV(99);
  EXPECT_EQ(f.scrollV(), f.maxScrollV());
  EXPECT_EQ(f.bottomScrollV(), 8);
  f.setScrollV(0);
  EXPECT_EQ(f.scrollV(), 1);
}

TEST(TextField, KeepsItsPictureUntilSomethingChanges) {
  Canvas c;
  auto stage = std::make_shared<Stage>();
  auto f = TextField::create();
  f->setTextColor(0xFFFFFF);
  f->setFontSize(20);
  f->setAutoSize(true);
  f->setText("欢迎");
  stage->addChild(f);
  stage->render(c.ctx);
  stage->render(c.ctx);
  f->setX(5);  // moving does not draw the text again
  stage->render(c.ctx);
  // Three renders with a move between them draw the text once; only a real change of the text
  // raises the count.
  EXPECT_EQ(f->renderCount(), 1u);
  f->setText("欢迎");  // the same text again
  stage->render(c.ctx);
  EXPECT_EQ(f->renderCount(), 1u);
  f->setText("再见");
  stage->render(c.ctx);
  EXPECT_EQ(f->renderCount(), 2u);
  // The text is on the screen: some white pixels inside the field.
  int lit = 0;
  SDL_LockSurface(c.surface);
  for (int y = 0; y < f->fieldHeight(); ++y) {
    for (int x = 5; x < 5 + f->fieldWidth(); ++x) {
      // Indexing by width works because a row of this 32-bit surface takes exactly four bytes a
      // pixel, with no padding. The mask on the next line leaves alpha out of the comparison.
      const auto p = static_cast<const std::uint32_t*>(c.surface->pixels)[y * c.surface->w + x];
      if ((p & 0xFFFFFF) == 0xFFFFFF) ++lit;
    }
  }
  SDL_UnlockSurface(c.surface);
  EXPECT_GT(lit, 20);
}

}  // namespace

namespace {

TEST(TextField, GivesCodeMadeButtonsVisibleLabels) {
  // Installed before the button is made, so that the button's single child can be checked as a
  // TextField.
  TextField::installButtonLabels();
  auto button = LabelButton::create("Test", 160, 48);
  ASSERT_EQ(button->numChildren(), 1);
  auto label = std::dynamic_pointer_cast<TextField>(button->getChildAt(0));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->plainText(), "Test");
  EXPECT_FALSE(label->mouseEnabled());
  // Centred: as much room left as right.
  EXPECT_NEAR(label->x() * 2 + label->fieldWidth(), 160, 1);
  auto image = drawToImage(*button, 160, 48);
  int white = 0;
  for (int y = 2; y < 46; ++y) {
    for (int x = 2; x < 158; ++x) white += image->pixel(x, y) == 0xFFFFFFFFu;
  }
  EXPECT_GT(white, 20);  // the outline is outside this area; these are the letters
  button->setLabel("再来一局");
  // The child is fetched again instead of reusing label, so the check holds whether setLabel
  // changes the old field or puts in a new one.
  EXPECT_EQ(std::dynamic_pointer_cast<TextField>(button->getChildAt(0))->plainText(), "再来一局");
}

}  // namespace
