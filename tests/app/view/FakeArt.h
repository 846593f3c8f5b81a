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
#include "platform/display/Sprite.h"
#include "platform/system/AppFolder.h"
#include "tests/support/TestPaths.h"

namespace testsupport {

inline std::shared_ptr<platform::Sprite> panel(const char* name, double w, double h, std::uint32_t colour) {
  auto part = std::make_shared<platform::Sprite>();
  part->setName(name);
  part->graphics().fillRect({0, 0, w, h}, colour, 1);
  part->graphics().outlineRect({0, 0, w, h}, 0xE0A83C);
  return part;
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
      const auto path =
          std::filesystem::path(testsupport::distDir()) / "gameResource/kov" / (std::string(name) + ".lbx");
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

}  // namespace testsupport
