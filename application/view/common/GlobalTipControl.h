#pragma once

#include <memory>

#include "app/view/common/GlobalTipControl.h"

namespace application {

// The lobby's tooltip: the module's (HTML text at (6, 3), placed above its target at the pointer's x) on an
// instance of the art "tipBg", resized to the text's width + 12 by its height + 6. Its look is the art's:
// the background alpha is kept but changes nothing. Made once the lobby's packages are in.
class GlobalTipControl : public app::GlobalTipControl {
 public:
  static constexpr const char* BG_ART = "tipBg";

  explicit GlobalTipControl(std::shared_ptr<platform::DisplayObjectContainer> tipLayer);

 protected:
  void fitBackground(double width, double height) override;
};

}  // namespace application
