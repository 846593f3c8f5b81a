#pragma once

#include <memory>

#include "platform/display/LabelButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace testsupport {

// The chat art a table would hand the panel: a frame around the history, the input line "inputTxt" and the
// send button "sendBtn" (the table's own art has no chat part).
inline std::shared_ptr<platform::Sprite> chatArt(double x = 0, double y = 0) {
  platform::TextField::installButtonLabels();
  auto art = std::make_shared<platform::Sprite>();
  art->setPosition(x, y);
  art->graphics().fillRect({0, 0, 320, 190}, 0x2A1A12, 0.85);
  art->graphics().outlineRect({0, 0, 320, 190}, 0xE0A83C);
  auto input = platform::TextField::create();
  input->setName("inputTxt");
  input->setSize(230, 26);
  input->setDefaultFormat({.size = 16, .color = 0xFFFFFF});
  input->setBackground(0x120A06);
  input->setPosition(4, 158);
  art->addChild(input);
  auto send = platform::LabelButton::create("发送", 72, 26);
  send->setName("sendBtn");
  send->setPosition(242, 158);
  art->addChild(send);
  return art;
}

}  // namespace testsupport
