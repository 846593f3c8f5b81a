#pragma once

#include <memory>
#include <string_view>

namespace platform {
class DisplayObject;
class TextField;
}  // namespace platform

namespace app {

// Reaching into art symbols. Parts are looked up among the direct children only: the same names recur at
// several depths of one symbol.
struct ArtParts {
  // The named part of the art, or none (no art, not a container, no such part).
  static std::shared_ptr<platform::DisplayObject> part(const std::shared_ptr<platform::DisplayObject>& art,
                                                       std::string_view name);
  // The named part when it is a text field.
  static std::shared_ptr<platform::TextField> textPart(const std::shared_ptr<platform::DisplayObject>& art,
                                                       std::string_view name);
  // Shows that frame of art with numbered frames and stops there; false when the art has no frames.
  static bool gotoAndStop(platform::DisplayObject* art, int frame);
  static bool gotoAndStop(platform::DisplayObject* art, std::string_view label);
  // The frame shown, or 0 when the art has no frames.
  static int currentFrame(const platform::DisplayObject* art);
};

}  // namespace app
