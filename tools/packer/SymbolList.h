#pragma once

#include <string>

#include "tools/packer/Package.h"

namespace packer {

// The text of `--list`: one line per symbol with its kind, frames, labels and named children.
class SymbolList {
 public:
  static std::string describe(const Package& package);
};

}  // namespace packer
