#pragma once

#include <memory>

#include "platform/core/Scope.h"

namespace platform {
class EventDispatcher;
}

namespace app {
class HasDataEvent;
}

namespace application {

class WindowsCommonListView;

// Turns the window requests that bubble up to the root view into the window stack's factories:
// SHOW_GLOBAL_ALERT an alert, SHOW_GLOBAL_BUSY the busy window "busy", SHOW_GLOBAL_WINDOW "regist" the
// registration window. Not displayed.
class WindowsControl {
 public:
  // Its listeners on the root view belong to the control's scope, a child of `owner`.
  WindowsControl(platform::Scope& owner, const std::shared_ptr<platform::EventDispatcher>& rootView,
                 std::shared_ptr<WindowsCommonListView> windows);
  ~WindowsControl();
  WindowsControl(const WindowsControl&) = delete;
  WindowsControl& operator=(const WindowsControl&) = delete;

  // Stops listening.
  void dispose() { scope_.dispose(); }

 private:
  void onAlert(app::HasDataEvent& event);
  void onBusy(app::HasDataEvent& event);
  void onWindow(app::HasDataEvent& event);

  platform::Scope scope_;
  std::shared_ptr<WindowsCommonListView> windows_;
};

}  // namespace application
