#pragma once

namespace platform {
class DisplayObjectContainer;
}

namespace app {

// The display clean-up both programs' ClearContain make: empties a container for good, deepest first;
// animations are stopped, pictures of its own freed (shared ones only let go), drawings cleared. Null does
// nothing.
struct DisplayClear {
  static void clear(platform::DisplayObjectContainer* container);
};

}  // namespace app
