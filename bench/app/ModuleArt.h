#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Package.h"

namespace appbench {

// A package of the module's art (gameCommon, kovFight) from the application folder next to the benchmark's
// build ($VANTOR_DIST_DIR overrides it), read once; none when it is not built.
inline std::shared_ptr<const platform::Package> moduleArt(const std::string& name) {
  static std::map<std::string, std::shared_ptr<const platform::Package>> packages;
  if (const auto found = packages.find(name); found != packages.end()) {
    return found->second;
  }
  const char* dir = std::getenv("VANTOR_DIST_DIR");
  const std::filesystem::path path =
      std::filesystem::path(dir ? dir : VANTOR_BENCH_DIST_DIR) / "gameResource/kov" / (name + ".lbx");
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::shared_ptr<const platform::Package> package(platform::Package::read(bytes, name));
  packages[name] = package;
  return package;
}

// The module's hall art.
inline std::shared_ptr<const platform::Package> hallArt() { return moduleArt("gameCommon"); }

}  // namespace appbench
