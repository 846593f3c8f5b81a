/*
 * Finds named parts in art and moves art between frames, testing at run time what kind of display
 * object it was given. A failed test gives null, false or 0, so callers can pass art that did not
 * load without checking it first.
 */
#include "app/view/common/ArtParts.h"

#include "platform/assets/Timeline.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace app {

std::shared_ptr<platform::DisplayObject> ArtParts::part(const std::shared_ptr<platform::DisplayObject>& art,
                                                        std::string_view name) {
  const auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(art);
  return container ? container->getChildByName(name) : nullptr;
}

std::shared_ptr<platform::TextField> ArtParts::textPart(const std::shared_ptr<platform::DisplayObject>& art,
                                                        std::string_view name) {
  return std::dynamic_pointer_cast<platform::TextField>(part(art, name));
}

bool ArtParts::gotoAndStop(platform::DisplayObject* art, int frame) {
  // A null pointer passes through dynamic_cast as null, so missing art takes the same false path
  // as art without frames.
  auto* clip = dynamic_cast<platform::Timeline*>(art);
  return clip != nullptr && clip->gotoAndStop(frame);
}

bool ArtParts::gotoAndStop(platform::DisplayObject* art, std::string_view label) {
  auto* clip = dynamic_cast<platform::Timeline*>(art);
  return clip != nullptr && clip->gotoAndStop(label);
}

int ArtParts::currentFrame(const platform::DisplayObject* art) {
  const auto* clip = dynamic_cast<const platform::Timeline*>(art);
  return clip != nullptr ? clip->currentFrame() : 0;
}

}  // namespace app
