#pragma once

// The lobby's built art (resource/lbx/load.lbx and hall.lbx) for tests that make its windows.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "application/model/single/LibData.h"
#include "platform/assets/Package.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Stage.h"
#include "tests/support/TestPaths.h"

namespace testsupport {

// Adds both packages to the space; false when the art is not built.
inline bool addLobbyArt(platform::SymbolSpace& space) {
  for (const char* name : {"load", "hall"}) {
    const auto path = std::filesystem::path(distDir()) / "resource/lbx" / (std::string(name) + ".lbx");
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto package = platform::Package::read(bytes, name);
    if (!package) {
      return false;
    }
    space.add(std::move(package));
  }
  return true;
}

// A stage on a manual clock, for tests whose windows take their art from the lobby's LibData.
struct LobbyArtStage {
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  platform::SymbolSpace space{platform::SymbolSpace::Missing::None};
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();

  // The packages into LibData's lookup; false when the art is not built.
  bool useLobbyArt() {
    if (!addLobbyArt(space)) return false;
    application::LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
    return true;
  }
};

}  // namespace testsupport
