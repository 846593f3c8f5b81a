#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/WithGraphics.h"

namespace platform {

// Rectangle drawing alone. It takes no pointer input itself: a hit on it goes to its container.
class Shape : public WithGraphics<DisplayObject> {
 public:
  std::string kind() const override { return "shape"; }
  bool isInteractive() const override { return false; }
};

}  // namespace platform
