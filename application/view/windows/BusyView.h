#pragma once

#include <memory>
#include <string>

#include "app/view/windows/BusyView.h"

namespace application {

// The lobby's busy window "busy": only-one (a second is refused and the first keeps its text), draggable,
// needs the mask, opens plainly, no time-out: it stays until it is closed by name.
class BusyView : public app::BusyView {
 public:
  static constexpr const char* SHOW_GLOBAL_BUSY = "SHOW_GLOBAL_BUSY";

  static std::shared_ptr<BusyView> create(platform::Scope& owner, const std::string& text);
  explicit BusyView(platform::Scope& owner) : app::BusyView(owner, true, false) {}
};

}  // namespace application
