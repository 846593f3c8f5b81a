#pragma once

#include <memory>

#include "app/view/ScopedView.h"

namespace app {

class HasDataEvent;
class WindowsCommonListView;

// Turns the window events that bubble up to the main view into the window list's factories, and answers
// an agreed forced-quit question with a stand-up request.
class WindowsControl : public ScopedView {
 public:
  static constexpr const char* FORCE_QUIT = "forceQuit";

  // Its listeners on the main view belong to the control's scope, a child of `owner` (the main view's).
  static std::shared_ptr<WindowsControl> create(platform::Scope& owner,
                                                const std::shared_ptr<platform::DisplayObject>& mainView,
                                                std::shared_ptr<WindowsCommonListView> windows);
  WindowsControl(platform::Scope& owner, const std::shared_ptr<platform::DisplayObject>& mainView,
                 std::shared_ptr<WindowsCommonListView> windows);
  ~WindowsControl() override;

  // Stops listening and forgets the main view.
  void dispose() override;

 private:
  void onShowAlert(HasDataEvent& event);
  void onAskAlert(HasDataEvent& event);
  void onAgreeAsk(HasDataEvent& event);
  void onShowBusy(HasDataEvent& event);
  void onShowWindow(HasDataEvent& event);
  void sendStandUp();

  std::weak_ptr<platform::DisplayObject> mainView_;
  std::shared_ptr<WindowsCommonListView> windows_;
};

}  // namespace app
