#pragma once

#include <memory>
#include <string>

#include "app/view/GetSingleClassSprite.h"

namespace platform {
class Shape;
class TextField;
}  // namespace platform

namespace app {

// The one tooltip: a framed HTML text in the tip layer, above its target and at the pointer's x.
class GlobalTipControl : public GetSingleClassSprite {
 public:
  static constexpr double MARGIN_X = 6;
  static constexpr double MARGIN_Y = 3;

  explicit GlobalTipControl(std::shared_ptr<platform::DisplayObjectContainer> tipLayer);
  ~GlobalTipControl() override;

  // An empty text hides the tip, whatever the other arguments.
  void show(const std::string& text, double bgAlpha, const std::shared_ptr<platform::DisplayObject>& target);
  void dispose() override;

  double bgAlpha() const { return bgAlpha_; }
  const std::shared_ptr<platform::TextField>& tipText() const { return text_; }

 private:
  void place(const platform::DisplayObject& target);

  std::shared_ptr<platform::DisplayObjectContainer> layer_;
  std::shared_ptr<platform::Shape> bg_;
  std::shared_ptr<platform::TextField> text_;
  double bgAlpha_ = 0.5;
};

}  // namespace app
