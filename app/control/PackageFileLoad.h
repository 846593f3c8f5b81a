#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Scope;
}

namespace app {

// What one package load reports: its bytes as they come, then its end, always later than the call that
// started it and never once the owner scope is disposed.
struct PackageLoadCallbacks {
  std::function<void(std::size_t loaded, std::size_t total)> progress;
  std::function<void()> done;
  std::function<void(const std::string& reason)> failed;
};

// Loads one package file of the application folder in pieces, one per loop step.
class PackageFileLoad {
 public:
  static constexpr std::size_t PIECE_BYTES = 256 * 1024;

  static void start(const std::string& address, platform::Scope& owner, PackageLoadCallbacks callbacks);
};

}  // namespace app
