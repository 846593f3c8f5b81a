/*
 * Builds a plain 640 x 360 alert panel from filled rectangles, text fields and label buttons.
 * make() layers a background with its title bar, then an empty text field, then two buttons, and
 * returns them as one sprite. The names set on the parts must stay as they are, because AlertView
 * finds the parts by them.
 */
#include "app/view/windows/AlertFallbackArt.h"

#include "platform/display/LabelButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace app {
namespace {

constexpr double WIDTH = 640;
constexpr double HEIGHT = 360;
constexpr double TITLE_HEIGHT = 50;
constexpr double BUTTON_WIDTH = 180;
constexpr double BUTTON_HEIGHT = 60;
constexpr double BUTTON_Y = 266;
constexpr std::uint32_t PANEL = 0x3A2414;
constexpr std::uint32_t TITLE_BAR = 0x6B3F1D;
constexpr std::uint32_t FRAME = 0xE0A83C;
constexpr std::uint32_t TEXT = 0xFBECD2;

std::shared_ptr<platform::TextField> title() {
  auto field = platform::TextField::create();
  field->setSelectable(false);
  field->setDefaultFormat({.size = 26, .color = TEXT, .bold = true, .align = platform::TextAlign::Center});
  field->setSize(WIDTH, TITLE_HEIGHT);
  field->setText("提 示");
  // Measured only after the format and text are set. Half the spare height centres the text in the
  // bar; taking off the gutter makes up for the field's inner margin.
  field->setY((TITLE_HEIGHT - field->textHeight()) / 2 - platform::TextField::kGutter);
  field->setMouseEnabled(false);
  return field;
}

std::shared_ptr<platform::DisplayObject> button(const char* name, const char* label, double x) {
  auto b = platform::LabelButton::create(label, BUTTON_WIDTH, BUTTON_HEIGHT);
  b->setName(name);
  b->setColors(0x8C5A1E, FRAME);
  b->setPosition(x, BUTTON_Y);
  return b;
}

}  // namespace

std::shared_ptr<platform::DisplayObject> AlertFallbackArt::make() {
  auto art = std::make_shared<platform::Sprite>();
  art->setName("alertFallback");

  auto bg = std::make_shared<platform::Sprite>();
  bg->setName("alertBg");
  bg->graphics().fillRect({0, 0, WIDTH, HEIGHT}, PANEL, 1);
  bg->graphics().fillRect({0, 0, WIDTH, TITLE_HEIGHT}, TITLE_BAR, 1);
  bg->graphics().outlineRect({0, 0, WIDTH, HEIGHT}, FRAME);
  bg->addChild(title());
  // Added first, so that the text and the buttons lie above it.
  art->addChild(bg);

  auto text = platform::TextField::create();
  text->setName("alert_txt");
  text->setDefaultFormat({.size = 24, .color = TEXT, .align = platform::TextAlign::Center});
  text->setSize(540, 150);
  text->setMultiline(true);
  text->setWordWrap(true);
  text->setPosition(50, 92);
  art->addChild(text);

  // The side margins are equal: the left button starts at 72 and the right one ends at 388 + 180 =
  // 568, 72 short of 640.
  art->addChild(button("btnOk", "确 定", 72));
  art->addChild(button("btnCancel", "取 消", 388));
  return art;
}

}  // namespace app
