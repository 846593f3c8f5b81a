#pragma once

#include "platform/display/Geometry.h"

namespace platform {

class DamageRegion;
class DisplayObject;
class Stage;

// Works out what changed on screen since it last ran. It walks only the branches whose change flags are up,
// gives each node it passes the device rectangle its subtree covers now (its own drawing and its drawn
// children's, clipped by masks; a filtered node's whole picture) and, for each node whose own drawing or
// placement changed, adds where it was and where it is to the region. A node that is not drawn covers
// nothing and is not entered: whatever shows it again marks it, and its whole subtree is worked out then.
class DamageTracker {
 public:
  // `base` maps stage space to the device; `clip` bounds the device. `whole`: the device holds nothing yet
  // (the first frame, a new output), so every node is worked out again and the region is all of `clip`.
  static void collect(Stage& stage, const Transform& base, const Rect& clip, bool whole, DamageRegion& out);

 private:
  static Rect visit(DisplayObject& node, const Transform& parent, const Rect& clip, bool forced, DamageRegion& out);
};

}  // namespace platform
