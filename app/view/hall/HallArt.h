#pragma once

#include <memory>

namespace platform {
class ColorMatrixFilter;
class DisplayObjectContainer;
}

namespace app {

// What the hall's views do with their art.
struct HallArt {
  // The playing mark's grey: every colour channel half the sum of the three.
  static std::shared_ptr<platform::ColorMatrixFilter> greyFilter();
  // Empties a view for good: its children are disposed (timelines stop, pictures go) and removed.
  static void clear(platform::DisplayObjectContainer& view);
};

}  // namespace app
