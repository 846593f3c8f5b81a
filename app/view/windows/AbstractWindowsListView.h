#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/view/ScopedView.h"

namespace platform {
class Loop;
class Tweener;
}  // namespace platform

namespace app {

class AbstractWindowsView;
class HasDataEvent;

// The stack of open windows, bottom to top. Each open window stands alone in a holder of its name; a
// window whose name is open is refused (only-one) or opens under a numbered name beside the one it clashed
// with. While a window that needs a mask is open, the invisible mask window lies below the lowest of them.
// A press on a window brings it to the top.
class AbstractWindowsListView : public ScopedView {
 public:
  // How far right and down a numbered copy opens from the window it clashed with.
  static constexpr double sameSeek = 20;
  static constexpr double SCALE_SHOW_SECONDS = 0.5;

  // The open windows' scopes are children of the stack's, and the scale-in tweens belong to their windows:
  // disposing the owner's scope closes every window. The loop runs the scale-in tweens; without one the
  // windows show at full size at once.
  AbstractWindowsListView(platform::Scope& owner, platform::Loop* loop);
  ~AbstractWindowsListView() override;

  // Adds the window on top, under its name or a numbered one. True when it opened under the name it came
  // with; false when it was refused (and disposed) or took a numbered name. Openers pass the window alone.
  bool AddView(const std::shared_ptr<AbstractWindowsView>& view, int numLen = 0, double lastViewX = 0,
               double lastViewY = 0);
  // Closes the window of that name, and the mask when no open window needs it any more.
  void ClearWindow(const std::string& name);
  std::shared_ptr<AbstractWindowsView> GetWindow(const std::string& name) const;
  // Closes every window, the mask included.
  void ClearAllWindow();
  void dispose() override;

  // The holders, bottom to top.
  std::vector<std::shared_ptr<platform::DisplayObject>> windowContain() const;
  // The windows' names, bottom to top.
  std::vector<std::string> windowNames() const;

 private:
  static std::shared_ptr<AbstractWindowsView> windowIn(const std::shared_ptr<platform::DisplayObject>& holder);
  std::shared_ptr<platform::DisplayObject> holderOf(const std::string& name) const;
  void ScaleChangeMovie(const std::shared_ptr<AbstractWindowsView>& view);
  void NoScaleShowMovie(const std::shared_ptr<AbstractWindowsView>& view);
  std::shared_ptr<platform::DisplayObject> makeHolder(const std::shared_ptr<AbstractWindowsView>& view);
  void addMask();
  bool anyNeedsMask() const;
  void closeHolder(const std::shared_ptr<platform::DisplayObject>& holder);
  void onCloseWindow(HasDataEvent& event);
  void onActiveWindow(HasDataEvent& event);

 protected:
  // The stack's own listeners; its create() calls it once the stack is held by a shared_ptr.
  void startListening();
  platform::Loop* loop() const { return loop_; }

  platform::Loop* loop_;
  std::unique_ptr<platform::Tweener> tweener_;
  platform::RegistrationId closeOnDispose_ = 0;
};

}  // namespace app
