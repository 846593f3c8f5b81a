#pragma once

#include <memory>
#include <string>

#include "app/view/GetSingleClassSprite.h"

namespace platform {
class Shape;
class TextField;
}  // namespace platform

namespace app {

// The one tooltip: a framed HTML text in the tip layer, above its target and at the pointer's x. The text is
// mark-up: whoever puts a player's words into it escapes them (RichTextSwitch::literal).
class GlobalTipControl : public GetSingleClassSprite {
 public:
  static constexpr double MARGIN_X = 6;
  static constexpr double MARGIN_Y = 3;

  // The background is a drawn frame.
  explicit GlobalTipControl(std::shared_ptr<platform::DisplayObjectContainer> tipLayer);
  ~GlobalTipControl() override;

  // An empty text hides the tip, whatever the other arguments.
  void show(const std::string& text, double bgAlpha, const std::shared_ptr<platform::DisplayObject>& target);
  void dispose() override;

  double bgAlpha() const { return bgAlpha_; }
  const std::shared_ptr<platform::TextField>& tipText() const { return text_; }

 protected:
  // A background of the host's own (an art instance, resized under the text); none: the drawn frame.
  GlobalTipControl(std::shared_ptr<platform::DisplayObjectContainer> tipLayer,
                   std::shared_ptr<platform::DisplayObject> background);
  // Brings the background to the box around the text.
  virtual void fitBackground(double width, double height);
  const std::shared_ptr<platform::DisplayObject>& background() const { return bg_; }

 private:
  void place(const platform::DisplayObject& target);

  std::shared_ptr<platform::DisplayObjectContainer> layer_;
  std::shared_ptr<platform::DisplayObject> bg_;
  std::shared_ptr<platform::TextField> text_;
  double bgAlpha_ = 0.5;
};

}  // namespace app
