#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/WithGraphics.h"

namespace platform {

// A container with its own rectangle drawing, drawn below its children.
class Sprite : public WithGraphics<DisplayObjectContainer> {
 public:
  std::string kind() const override { return "sprite"; }
};

}  // namespace platform
