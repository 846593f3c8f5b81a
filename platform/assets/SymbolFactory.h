#pragma once

#include <memory>

#include "platform/assets/SymbolContext.h"
#include "platform/assets/SymbolDef.h"

namespace platform {

class DisplayObject;
class DisplayObjectContainer;

// Makes display objects from symbols: a picture, a bitmap (its own copy of the pixels, which code may
// change or free), a sprite with named children, a timeline, a four-frame button, an art button or a
// text field.
class SymbolFactory {
 public:
  // Symbols inside symbols deeper than this are not made (a package could otherwise exhaust the stack).
  static constexpr int kMaxDepth = 64;
  // Objects one make may create: a package whose symbols each hold many of the next could otherwise ask
  // for more objects than memory holds.
  static constexpr long kMaxObjects = 100000;

  static std::shared_ptr<DisplayObject> make(const SymbolContext& context, const SymbolDef& def, int depth = 0);
  // A child entry as it stands on `frame`, named and placed; null when it cannot be made.
  static std::shared_ptr<DisplayObject> makeChild(const SymbolContext& context, const ChildDef& child, int frame,
                                                  int depth);
  // Adds a whole child list (containers and button looks).
  static void addChildren(DisplayObjectContainer& into, const SymbolContext& context, const ChildList& list, int depth);
  static void place(DisplayObject& object, const Placement& placement);
};

}  // namespace platform
