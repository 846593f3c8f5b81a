#pragma once

#include <memory>

#include "app/view/windows/AbstractWindowsView.h"

namespace app {

// The window the stack keeps below the windows that need a mask: a screen-sized rectangle that is never
// visible and takes no pointer input, so it neither shows nor blocks anything.
class MaskView : public AbstractWindowsView {
 public:
  static constexpr const char* MASK_NAME = "mask";

  static std::shared_ptr<MaskView> create(platform::Scope& owner);
  explicit MaskView(platform::Scope& owner);

 protected:
  void InitView() override;
};

}  // namespace app
