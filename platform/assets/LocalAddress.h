#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Where the loaders find what an address names: a file below the application folder, and nowhere else.
// Refused: empty, absolute or ".." addresses, and any that leads out of the folder through a link.
class LocalAddress {
 public:
  static std::optional<std::filesystem::path> resolve(std::string_view address);
};

}  // namespace platform
