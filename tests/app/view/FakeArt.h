#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/model/single/LibData.h"
#include "platform/assets/Package.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/display/LabelButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/system/AppFolder.h"
#include "support/TestPaths.h"

namespace apptest {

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

// The module's built art (gameCommon.lbx and kovFight.lbx of the application folder), handed to the module's
// symbol lookup for the test's lifetime. `loaded` is false when the art is not built.
struct FakeArt {
  platform::SymbolSpace space{platform::SymbolSpace::Missing::None};
  bool loaded = true;

  FakeArt() {
    // The module's own loader reads the same packages.
    platform::AppFolder::set(testsupport::distDir());
    for (const char* name : {"gameCommon", "kovFight"}) {
      const auto path = std::filesystem::path(testsupport::distDir()) / "gameResource/kov" / (std::string(name) + ".lbx");
      std::ifstream in(path, std::ios::binary);
      const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto package = platform::Package::read(bytes, name);
      if (!package) {
        loaded = false;
        continue;
      }
      space.add(std::move(package));
    }
    app::LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
  }
  ~FakeArt() { platform::AppFolder::reset(); }
};

}  // namespace apptest
