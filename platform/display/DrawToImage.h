#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Geometry.h"

namespace platform {

class BitmapData;
class DisplayObject;

struct DrawOptions {
  // Maps the node's local space into the image (e.g. a uniform scale for a thumbnail).
  Transform transform;
  // Smooth scaling of pictures (linear filtering).
  bool smoothing = false;
  // 0xAARRGGBB the image starts with; transparent by default.
  std::uint32_t background = 0;
};

// Draws a node's subtree into a new width × height picture, in the node's own local space (its own
// position, scale, opacity and visibility are ignored; its descendants' are honoured), with the software
// renderer, so it works without a window. Returns an empty picture (and a diagnostic line) on failure.
std::shared_ptr<BitmapData> drawToImage(DisplayObject& node, int width, int height, const DrawOptions& options = {});

}  // namespace platform
