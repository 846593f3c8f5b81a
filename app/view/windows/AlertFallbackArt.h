#pragma once

#include <memory>

namespace platform {
class DisplayObject;
}

namespace app {

// The alert's art drawn in code, with the parts of "alert_link" ("alertBg", "alert_txt", "btnOk",
// "btnCancel") where they stand: the alert that says the art failed to load has no art of its own.
struct AlertFallbackArt {
  static std::shared_ptr<platform::DisplayObject> make();
};

}  // namespace app
