#pragma once

#include <memory>
#include <string>

#include "app/view/ScopedView.h"

namespace platform {
class Event;
}

namespace app {

// A window of the window layer: a display object with four flags, activated by any press on it and closed
// by the CLOSE_WINDOW event it raises. Its name is its display name, which the window stack also gives the
// window's holder.
//
// Windows are made in two steps, so that their own hooks are in force: construct, then build() runs
// InitView, GetName and InitListen in that order. A window's create() stores the arguments the hooks need
// before build() and does the rest (a text to show) after it.
class AbstractWindowsView : public ScopedView {
 public:
  // The owner is the window stack's scope (windows are made by the stack's factories).
  explicit AbstractWindowsView(platform::Scope& owner, bool onlyOne = true, bool canDrag = false,
                               bool needScaleShow = false, bool needMask = true);
  ~AbstractWindowsView() override;

  bool IsOnlyOne() const { return isOnlyOne; }
  bool IsCanDrag() const { return isCanDrag; }
  bool IsNeedScaleShow() const { return isNeedScaleShow; }
  bool IsNeedMask() const { return isNeedMask; }
  const std::string& Name() const { return name(); }
  void setWindowName(std::string name) { setName(std::move(name)); }
  double X() const { return x(); }
  double Y() const { return y(); }

  // The part by which the window is dragged: the base makes an empty one in InitView (it can never be
  // grabbed); a window points it at a part of its art in InitView or GetName.
  std::shared_ptr<platform::DisplayObject> dragArea;

  // Raises the bubbling CLOSE_WINDOW with this window's name.
  void SendCloseHandle();
  // Stops the listeners and timers and clears the window's contents. Windows override it and call the base
  // last. The stack calls it when it closes the window; disposing the window in the tree calls it too.
  virtual void Dispose();
  void dispose() override { Dispose(); }

 protected:
  // Runs the hooks; called once by each window's create().
  void build();

  // The base makes the empty drag area and adds it; windows build their art here.
  virtual void InitView();
  // Windows pick the named parts of their art here (and may point dragArea at one).
  virtual void GetName() {}
  // The base listens for presses on the whole window and on the drag area; windows call it, then wire their
  // buttons (through listen(), which the base's scope owns).
  virtual void InitListen();
  // Removes the listeners; windows that keep their own remove them too and call the base.
  virtual void RemoveLiesen();
  virtual void DragAreaMouseHandle(platform::Event& event);

  // Makes the window's art from the named symbol and adds it; none (with a diagnostic line) when no loaded
  // package has it.
  std::shared_ptr<platform::DisplayObject> addArt(const char* symbol);
  // A listener owned by the window: removed with RemoveLiesen and Dispose.
  void listen(const std::shared_ptr<platform::DisplayObject>& source, const std::string& type,
              std::function<void(platform::Event&)> handler);

 private:
  void onActivate(platform::Event& event);

  bool isOnlyOne;
  bool isCanDrag;
  bool isNeedScaleShow;
  bool isNeedMask;
  bool dragging_ = false;
  // A child of the window's scope, renewed by RemoveLiesen.
  std::unique_ptr<platform::Scope> listeners_;
};

}  // namespace app
