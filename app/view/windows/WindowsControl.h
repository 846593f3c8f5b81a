#pragma once

#include <memory>

#include "app/view/GetSingleClassSprite.h"

namespace app {

class HasDataEvent;
class WindowsCommonListView;

// Turns the window events that bubble up to the main view into the window list's factories, and answers
// an agreed forced-quit question with a stand-up request.
class WindowsControl : public GetSingleClassSprite {
 public:
  static constexpr const char* FORCE_QUIT = "forceQuit";

  WindowsControl(const std::shared_ptr<platform::DisplayObject>& mainView,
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
  void stopListening();

  std::weak_ptr<platform::DisplayObject> mainView_;
  std::shared_ptr<WindowsCommonListView> windows_;
};

}  // namespace app
