/*
 * Adds one step to a file load: the bytes that arrive are parsed into a package, and a parse
 * failure goes to the same handler as a read failure.
 */
#include "platform/assets/PackageLoader.h"

#include <filesystem>

#include "platform/assets/Package.h"

namespace platform {

// Only the last extension goes: "a/b.tar.lbx" gives "b.tar".
std::string PackageLoader::nameOf(const std::string& address) { return std::filesystem::path(address).stem().string(); }

void PackageLoader::load(std::string address, FileLoader::Progress onProgress, Done onDone,
                         FileLoader::Failed onFailed) {
  // Taken before the address is moved away below.
  const std::string name = nameOf(address);
  file_.load(
      std::move(address), std::move(onProgress),
      [name, onDone = std::move(onDone), onFailed](std::vector<std::uint8_t> bytes) {
        std::string error;
        auto package = Package::read(bytes, name, &error);
        if (!package) {
          if (onFailed) onFailed(error);
          return;
        }
        if (onDone) onDone(std::move(package));
      },
      onFailed);
}

}  // namespace platform
