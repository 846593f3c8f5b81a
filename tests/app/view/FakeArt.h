#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/model/single/LibData.h"
#include "app/view/common/FramedArt.h"
#include "platform/display/LabelButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace apptest {

// Art with numbered frames, as the asset packages make it.
class FakeClip : public platform::Sprite, public app::FramedArt {
 public:
  explicit FakeClip(int frames) : frames_(frames) {}
  void gotoAndStop(int frame) override { frame_ = frame; }
  int currentFrame() const override { return frame_; }
  int totalFrames() const override { return frames_; }
  std::optional<int> frame() const override { return frame_; }

 private:
  int frames_;
  int frame_ = 1;
};

inline std::shared_ptr<platform::Sprite> panel(const char* name, double w, double h, std::uint32_t colour) {
  auto part = std::make_shared<platform::Sprite>();
  part->setName(name);
  part->graphics().fillRect({0, 0, w, h}, colour, 1);
  part->graphics().outlineRect({0, 0, w, h}, 0xE0A83C);
  return part;
}

inline std::shared_ptr<platform::TextField> textField(const char* name, double x, double y, double w, double h) {
  auto text = platform::TextField::create();
  text->setName(name);
  text->setPosition(x, y);
  text->setSize(w, h);
  text->setFontSize(28);
  text->setTextColor(0xFFF4E0);
  return text;
}

inline std::shared_ptr<platform::LabelButton> button(const char* name, const char* label, double x, double y) {
  auto b = platform::LabelButton::create(label, 180, 60);
  b->setName(name);
  b->setPosition(x, y);
  return b;
}

// The window, loading and button symbols the window framework looks up, made in code: a 600 × 320 alert, a
// 420 × 160 busy window, a 100-frame loading bar and a four-frame button "cancelTGBtn".
inline std::shared_ptr<platform::DisplayObject> makeFakeSymbol(const std::string& name) {
  if (name == "alert_link") {
    auto art = std::make_shared<platform::Sprite>();
    art->addChild(panel("alertBg", 600, 320, 0x4E2612));
    art->addChild(textField("alert_txt", 40, 50, 520, 40));
    art->addChild(button("btnOk", "确 定", 0, 230));
    art->addChild(button("btnCancel", "取 消", 0, 230));
    return art;
  }
  if (name == "busy_link") {
    auto art = std::make_shared<platform::Sprite>();
    art->addChild(panel("busyBg", 420, 160, 0x3A1A0A));
    art->addChild(textField("busy_txt", 30, 60, 360, 40));
    return art;
  }
  if (name == "load_link") {
    auto art = std::make_shared<FakeClip>(100);
    art->graphics().fillRect({0, 0, 800, 60}, 0x222222, 1);
    art->addChild(textField("loadTxt", 360, 10, 100, 40));
    return art;
  }
  if (name == "cancelTGBtn") {
    auto art = std::make_shared<FakeClip>(4);
    art->graphics().fillRect({0, 0, 200, 70}, 0x2F7F52, 1);
    return art;
  }
  return nullptr;
}

// Hands the fake symbols to the module's symbol lookup for the test's lifetime.
struct FakeArt {
  FakeArt() {
    app::LibData::instance()->setSymbolSource(makeFakeSymbol);
  }
};

}  // namespace apptest
