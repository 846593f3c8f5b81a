#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/assets/Package.h"

namespace appbench {

// The module's hall art from the application folder next to the benchmark's build ($VANTOR_DIST_DIR
// overrides it); none when it is not built.
inline std::shared_ptr<const platform::Package> hallArt() {
  static std::shared_ptr<const platform::Package> package = [] {
    const char* dir = std::getenv("VANTOR_DIST_DIR");
    const std::filesystem::path path =
        std::filesystem::path(dir ? dir : VANTOR_BENCH_DIST_DIR) / "gameResource/kov/gameCommon.lbx";
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::shared_ptr<const platform::Package>(platform::Package::read(bytes, "gameCommon"));
  }();
  return package;
}

}  // namespace appbench
