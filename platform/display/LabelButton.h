#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace platform {

// A button made in code: a filled, outlined rectangle with a label, one pointer target (its children take no
// input), with the hand cursor. The label is kept as data for the automation script; it is drawn by a label
// view made through the factory installed with setLabelFactory (a text field), when there is one.
class LabelButton : public Sprite {
 public:
  // Makes the node that draws `label` centred in a width × height button.
  using LabelFactory =
      std::function<std::shared_ptr<DisplayObject>(const std::string& label, double width, double height)>;
  static void setLabelFactory(LabelFactory factory);

  // Use create(): the label view can be attached only once the button is held by a shared_ptr.
  static std::shared_ptr<LabelButton> create(std::string label, double width = 160, double height = 48);
  LabelButton(std::string label, double width, double height);
  std::string kind() const override { return "button"; }
  std::optional<std::string> text() const override { return label_; }

  const std::string& label() const { return label_; }
  void setLabel(std::string label);
  void setSize(double width, double height);
  void setColors(std::uint32_t fill, std::uint32_t outline);

 private:
  void rebuild();

  std::string label_;
  double width_;
  double height_;
  std::uint32_t fill_ = 0x2D5F8B;
  std::uint32_t outline_ = 0xFFFFFF;
  std::shared_ptr<DisplayObject> labelView_;
};

}  // namespace platform
