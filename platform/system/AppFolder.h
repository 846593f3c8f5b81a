#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// The application folder: where the programs find what they address relatively (resource/, gameResource/,
// GameKov.lbx, the settings file). It is the directory of the running executable unless set (tests, a
// program started from elsewhere).
class AppFolder {
 public:
  static std::filesystem::path path();
  static void set(std::filesystem::path folder);
  // Back to the executable's directory.
  static void reset();

  // The file a relative address names below the folder. Nothing for an empty or absolute address, one with
  // a ".." part or a NUL byte: an address from outside never reaches beyond the folder.
  static std::optional<std::filesystem::path> resolve(std::string_view relative);
};

// A plain file stem: letters, digits, "_", "-" and "." (not first), at most 100 bytes. Names that come from
// a server or a file become file names only through this check.
bool isPlainFileStem(std::string_view name);

}  // namespace platform
