#pragma once

#include <memory>

namespace platform {

class FrameHooks;
class Package;

// What an object made from a symbol keeps of where it came from: its package (for the children a
// timeline makes as it moves) and the frame hooks of the symbol space that made it.
struct SymbolContext {
  std::shared_ptr<const Package> package;
  std::shared_ptr<FrameHooks> hooks;
};

}  // namespace platform
