/*
 * Connects events on the root view to the window stack, so a view can ask for a window without
 * holding the stack. Each handler first checks the type of the event's data and ignores the
 * request if it does not match.
 */
#include "application/view/windows/WindowsControl.h"

#include "app/event/HasDataEvent.h"
#include "app/event/WindowEvents.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/view/windows/WindowsCommonListView.h"

namespace application {

WindowsControl::WindowsControl(platform::Scope& owner, const std::shared_ptr<platform::EventDispatcher>& rootView,
                               std::shared_ptr<WindowsCommonListView> windows)
    : scope_(owner), windows_(std::move(windows)) {
  // The handlers are bound to this object, and registering them through its own scope_ lets
  // dispose end all three together.
  scope_.listen(rootView, Events::SHOW_GLOBAL_ALERT, this, &WindowsControl::onAlert);
  scope_.listen(rootView, Events::SHOW_GLOBAL_BUSY, this, &WindowsControl::onBusy);
  scope_.listen(rootView, Events::SHOW_GLOBAL_WINDOW, this, &WindowsControl::onWindow);
}

WindowsControl::~WindowsControl() = default;

void WindowsControl::onAlert(app::HasDataEvent& event) {
  if (const auto* data = event.dataAs<app::AlertData>()) {
    windows_->ShowWindow(data->value);
  }
}

void WindowsControl::onBusy(app::HasDataEvent& event) {
  // The busy request carries the same data type as the alert; its value becomes the window's text.
  if (const auto* data = event.dataAs<app::AlertData>()) {
    windows_->ShowBusy(data->value);
  }
}

void WindowsControl::onWindow(app::HasDataEvent& event) {
  const auto* data = event.dataAs<WindowTyperData>();
  // Other names are ignored, so a further window kind needs its own branch here.
  if (data != nullptr && data->typer == "regist") {
    windows_->showRegist();
  }
}

}  // namespace application
