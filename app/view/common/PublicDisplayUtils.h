#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
class Scope;
class Sprite;
class TextField;
class Tweener;
}  // namespace platform

namespace app {

// Display helpers of the module's utilities: numbers drawn from a digit strip, text-field set-ups, fades,
// the busy request and a picture's cut-out.
class PublicDisplayUtils {
 public:
  // A digit strip is 12 cells of equal width: the digits 0 to 9, then "+" and "-".
  static constexpr int STRIP_CELLS = 12;
  static constexpr int PLUS_CELL = 10;
  static constexpr int MINUS_CELL = 11;
  static constexpr double FADE_SECONDS = 0.5;

  // A new container showing the digits of the value's absolute value side by side from x 0 (no sign).
  static std::shared_ptr<platform::Sprite> createNumber(const platform::BitmapData& strip, int value);
  // Adds the "+" (true) or "-" cell to the container.
  static void addSignToSprite(platform::DisplayObjectContainer& container, const platform::BitmapData& strip,
                              bool isPlus);
  // Empties the container and fills it like createNumber; the same container.
  static platform::DisplayObjectContainer& createNumberChange(const platform::BitmapData& strip, int value,
                                                              platform::DisplayObjectContainer& container);
  // An input field taking those characters ("0-9"; none: any), at most maxChars of them (0: no limit),
  // masked when password is true.
  static void SetInputTextAttribute(platform::TextField& field, std::optional<std::string> allowed = std::nullopt,
                                    std::size_t maxChars = 0, bool password = false);
  // White, that wide, 19 high, not selectable, no pointer input.
  static void SetTxtCss(platform::TextField& field, double width = 44);
  // Every text field in the tree loses its border and its text.
  static void SetMcTxtNull(platform::DisplayObject& node);
  // From transparent to opaque over half a second; the fade belongs to the owner (the view's scope).
  static void GraduallyShow(platform::Tweener& tweener, platform::Scope& owner,
                            const std::shared_ptr<platform::DisplayObject>& node);
  // Empties its texts and fades it out over half a second; then its children are disposed (clearChildren)
  // and it leaves its parent (removeSelf). The fade belongs to the owner (the view's scope).
  static void GraduallyDisapear(platform::Tweener& tweener, platform::Scope& owner,
                                const std::shared_ptr<platform::DisplayObject>& node, bool clearChildren = true,
                                bool removeSelf = false);
  // For kind "busy" the bubbling SHOW_BUSY with the text on the target; other kinds raise nothing.
  static void SendEventToView(platform::DisplayObject& target, const std::string& text,
                              const std::string& kind = "busy");
  // A new width × height picture holding the source's pixels of the rectangle at (x, y); what lies outside
  // the source stays transparent.
  static std::shared_ptr<platform::BitmapData> ScreenShot(const platform::BitmapData& source, int x, int y, int width,
                                                          int height);
};

}  // namespace app
