/*
 * Answers what a timeline shows on a given frame by scanning its keys and labels; placements
 * change in steps, with no blending between keys.
 */
#include "platform/assets/SymbolDef.h"

namespace platform {

void PlacementKey::applyTo(Placement& p) const {
  if (x) p.x = *x;
  if (y) p.y = *y;
  if (scaleX) p.scaleX = *scaleX;
  if (scaleY) p.scaleY = *scaleY;
  if (alpha) p.alpha = *alpha;
  if (visible) p.visible = *visible;
}

Placement ChildDef::placementAt(int frame) const {
  Placement p = placement;
  for (const PlacementKey& k : keys) {
    // Relies on ascending keys. With x = 10 at frame 5 and alpha = 0.5 at frame 9, frame 7 gets
    // only the new x.
    if (k.frame > frame) break;
    k.applyTo(p);
  }
  return p;
}

const PlacementKey* ChildDef::keyOn(int frame) const {
  for (const PlacementKey& k : keys)
    if (k.frame == frame) return &k;
  return nullptr;
}

int SymbolDef::labelFrame(std::string_view label) const {
  for (const auto& [labelName, frame] : labels)
    if (labelName == label) return frame;
  // Frames count from 1, so 0 cannot be a real one.
  return 0;
}

std::string SymbolDef::labelAtOrBefore(int frame) const {
  const std::pair<std::string, int>* best = nullptr;
  for (const auto& l : labels)
    if (l.second <= frame && (!best || l.second > best->second)) best = &l;
  // On a shared frame the label listed first wins, as only a later frame replaces it.
  return best ? best->first : std::string();
}

}  // namespace platform
