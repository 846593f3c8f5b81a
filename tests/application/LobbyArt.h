#pragma once

// The lobby's built art (resource/lbx/load.lbx and hall.lbx) for tests that make its windows.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/assets/Package.h"
#include "platform/assets/SymbolSpace.h"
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

}  // namespace testsupport
