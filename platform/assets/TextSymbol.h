#pragma once

#include <memory>

#include "platform/assets/SymbolDef.h"

namespace platform {

class DisplayObject;

// A text field made from its description in a package.
class TextSymbol {
 public:
  static std::shared_ptr<DisplayObject> make(const TextDef& def);
};

}  // namespace platform
