/*
 * Runs the display helpers on small in-memory display trees and reads back pixels, children and
 * field properties. The digit tests cut cells from a generated strip that stores the cell number
 * in the blue byte, so one pixel tells which digit was drawn. The fade test replaces real time
 * with a manual clock: the loop is advanced by hand, the tweener takes its steps from that loop,
 * and the scope decides whether a running fade may still finish.
 */
#include "app/event/Events.h"
#include "app/view/common/PublicDisplayUtils.h"

#include <gtest/gtest.h>

#include "app/event/HasDataEvent.h"
#include "app/event/WindowEvents.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/windows/BusyView.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/core/Tweener.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace app {
namespace {

using D = PublicDisplayUtils;

// A strip of 12 cells 10 px wide (plus 5 px that no cell takes); cell k is coloured 0xFF0000kk.
std::unique_ptr<platform::BitmapData> strip() {
  // 125 / 12 is 10 in integer division, so the cell width has to be rounded down. The last five
  // columns hold the value 12, which no drawn cell should show.
  auto picture = std::make_unique<platform::BitmapData>(125, 8);
  for (int x = 0; x < 125; ++x) {
    for (int y = 0; y < 8; ++y) {
      picture->setPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x / 10));
    }
  }
  return picture;
}

std::uint32_t cellOf(const platform::DisplayObject& node) {
  // The reference cast throws std::bad_cast when the child is not a Bitmap, so a wrong child type
  // fails the test at once. The mask below drops the opaque alpha byte and leaves the cell number.
  const auto& bitmap = dynamic_cast<const platform::Bitmap&>(node);
  EXPECT_EQ(bitmap.bitmapData()->width(), 10);
  return bitmap.bitmapData()->pixel(0, 0) & 0xFF;
}

TEST(PublicDisplayUtils, NumbersFromADigitStrip) {
  const auto strip12 = strip();
  const platform::BitmapData& picture = *strip12;
  auto number = D::createNumber(picture, -305);
  ASSERT_EQ(number->numChildren(), 3) << "the sign is not drawn";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cellOf(*number->getChildAt(i)), (std::vector<std::uint32_t>{3, 0, 5})[i]);
    // Digits are placed side by side at index times cell width: 0, 10 and 20.
    EXPECT_DOUBLE_EQ(number->getChildAt(i)->x(), i * 10.0);
  }
  EXPECT_EQ(D::createNumber(picture, 0)->numChildren(), 1);
  // The smallest int is spelled as a subtraction because 2147483648 does not fit an int literal.
  // Its magnitude does not fit either, so plain negation would overflow, yet all ten digits must
  // appear.
  EXPECT_EQ(D::createNumber(picture, -2147483647 - 1)->numChildren(), 10);
  // Signs are appended behind the digits already there, so they become children 3 and 4. True
  // takes cell 10 of the strip and false takes cell 11.
  D::addSignToSprite(*number, picture, true);
  D::addSignToSprite(*number, picture, false);
  EXPECT_EQ(cellOf(*number->getChildAt(3)), 10u);
  EXPECT_EQ(cellOf(*number->getChildAt(4)), 11u);
  // The passed sprite is reused and returned by reference. Its five children, three digits and two
  // signs, give way to the digits 4 and 2.
  auto& same = D::createNumberChange(picture, 42, *number);
  EXPECT_EQ(&same, number.get());
  ASSERT_EQ(number->numChildren(), 2) << "emptied first";
  EXPECT_EQ(cellOf(*number->getChildAt(1)), 2u);
  EXPECT_TRUE(PublicFunction::toChineseNumber(15) == "十五") << "the formatting names are PublicFunction's too";
}

TEST(PublicDisplayUtils, ScreenShotCopiesTheRectangle) {
  platform::BitmapData source(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      source.setPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(y * 16 + x));
    }
  }
  // Each source pixel encodes its place as y * 16 + x, so 0x11 is row 1, column 1 and 0x22 is row
  // 2, column 2.
  auto cut = D::ScreenShot(source, 1, 1, 2, 2);
  ASSERT_EQ(cut->width(), 2);
  EXPECT_EQ(cut->pixel(0, 0), 0xFF000011u);
  EXPECT_EQ(cut->pixel(1, 1), 0xFF000022u);
  // The rectangle starts one column left of the source and runs below its last row. Column 1 of
  // the copy is therefore source column 0, and only row 0 of the copy, which is source row 2, has
  // pixels.
  auto over = D::ScreenShot(source, -1, 2, 3, 3);
  EXPECT_EQ(over->pixel(0, 0), 0u) << "outside the source: transparent";
  EXPECT_EQ(over->pixel(1, 0), 0xFF000020u);
  EXPECT_EQ(over->pixel(1, 1), 0u);
  EXPECT_TRUE(D::ScreenShot(source, 0, 0, -5, 2)->empty());
  EXPECT_EQ(D::ScreenShot(source, 10, 10, 2, 2)->pixel(0, 0), 0u);
}

TEST(PublicDisplayUtils, TextFieldSetUps) {
  auto field = platform::TextField::create();
  D::SetInputTextAttribute(*field, "0-9", 4, true);
  EXPECT_TRUE(field->isInput());
  EXPECT_EQ(field->restrict(), "0-9");
  EXPECT_EQ(field->maxChars(), 4u);
  EXPECT_TRUE(field->displayAsPassword());
  // With the default arguments, the second call has to undo the restriction and password display
  // left by the first.
  D::SetInputTextAttribute(*field);
  EXPECT_FALSE(field->restrict());
  EXPECT_FALSE(field->displayAsPassword());

  D::SetTxtCss(*field);
  EXPECT_EQ(field->textColor(), 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(field->fieldWidth(), 44);
  EXPECT_DOUBLE_EQ(field->fieldHeight(), 19);
  EXPECT_FALSE(field->selectable());
  EXPECT_FALSE(field->mouseEnabled());

  auto panel = std::make_shared<platform::Sprite>();
  auto inner = std::make_shared<platform::Sprite>();
  auto a = platform::TextField::create();
  auto b = platform::TextField::create();
  a->setText("a");
  // One field has a border and sits directly in the panel, the other has none and sits a level
  // deeper. Both must be emptied, so neither border nor depth matters.
  a->setBorder(0xFF0000);
  b->setText("b");
  panel->addChild(a);
  panel->addChild(inner);
  inner->addChild(b);
  D::SetMcTxtNull(*panel);
  EXPECT_EQ(a->plainText(), "");
  EXPECT_EQ(b->plainText(), "");
}

TEST(PublicDisplayUtils, BusyRequestsOnly) {
  auto target = std::make_shared<platform::Sprite>();
  std::vector<std::string> heard;
  target->addEventListener(Events::SHOW_BUSY, [&heard](platform::Event& event) {
    EXPECT_TRUE(event.bubbles());
    heard.push_back(static_cast<HasDataEvent&>(event).dataAs<AlertData>()->value);
  });
  D::SendEventToView(*target, "连接中");
  // A request of another type must not arrive under SHOW_BUSY, so the list ends with one entry.
  D::SendEventToView(*target, "x", "other");
  EXPECT_EQ(heard, (std::vector<std::string>{"连接中"}));
}

TEST(PublicDisplayUtils, FadesInAndOutOverHalfASecond) {
  platform::ManualClock clock;
  platform::Loop loop(clock);
  platform::Tweener tweener(loop);
  platform::Scope scope;
  auto parent = std::make_shared<platform::Sprite>();
  auto node = std::make_shared<platform::Sprite>();
  auto label = platform::TextField::create();
  label->setText("bye");
  node->addChild(label);
  parent->addChild(node);

  D::GraduallyShow(tweener, scope, node);
  EXPECT_DOUBLE_EQ(node->alpha(), 0);
  loop.advance(600);
  EXPECT_DOUBLE_EQ(node->alpha(), 1);

  D::GraduallyDisapear(tweener, scope, node, true, true);
  EXPECT_EQ(label->plainText(), "") << "texts go at once";
  // At 250 ms the fade is halfway, so the node is still visible and attached. The next 300 ms pass
  // the half second, and only then are the children and the node itself removed.
  loop.advance(250);
  EXPECT_GT(node->alpha(), 0);
  EXPECT_EQ(node->parent(), parent);
  loop.advance(300);
  EXPECT_DOUBLE_EQ(node->alpha(), 0);
  EXPECT_EQ(node->numChildren(), 0);
  EXPECT_EQ(node->parent(), nullptr);

  auto kept = std::make_shared<platform::Sprite>();
  kept->addChild(std::make_shared<platform::Sprite>());
  parent->addChild(kept);
  D::GraduallyDisapear(tweener, scope, kept, false, false);
  // The scope is disposed before the loop moves, so the 600 ms that follow change neither the
  // children nor the parent.
  scope.dispose();
  loop.advance(600);
  EXPECT_EQ(kept->numChildren(), 1) << "the owner went: nothing more happens";
  EXPECT_EQ(kept->parent(), parent);
}

}  // namespace
}  // namespace app
