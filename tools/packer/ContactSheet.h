#pragma once

#include <filesystem>
#include <vector>

#include "tools/packer/Package.h"

namespace packer {

// One PNG showing every symbol of the given packages, each scaled into a cell over a checked ground, with
// its name, kind and frame count beneath.
class ContactSheet {
 public:
  static void write(const std::vector<Package>& packages, const std::filesystem::path& out);
};

}  // namespace packer
