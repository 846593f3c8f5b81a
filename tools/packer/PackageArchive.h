#pragma once

#include <filesystem>

#include "tools/packer/Package.h"

namespace packer {

// Reads and writes a package as a ZIP archive: library.json (deflated) and the PNG entries (stored,
// they are compressed already).
class PackageArchive {
 public:
  // Writes to a temporary file beside `path` and renames it, so a reader never sees half a package.
  static void write(const Package& package, const std::filesystem::path& path);

  // Reads the manifest and every image it lists. Throws std::runtime_error on a bad archive.
  static Package read(const std::filesystem::path& path);
};

}  // namespace packer
