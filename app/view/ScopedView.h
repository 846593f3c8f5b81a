#pragma once

#include <string>

#include "app/view/GetSingleClassSprite.h"
#include "platform/core/Scope.h"

namespace app {

// A module view with its own scope, a child of its owner's: every listener, timer, posted call, tween,
// window and request it starts belongs to scope(), so it counts in the module's liveCount() and ends when
// the view is disposed or its owner is. There is no view without an owner: GameKov's is the loaded module's
// scope, every other view's is the scope of the view that makes it.
//
// A subclass's dispose() starts with `if (!beginDispose()) return;` and ends with ScopedView::dispose(); its
// handlers return at once when isDisposed().
class ScopedView : public GetSingleClassSprite {
 public:
  explicit ScopedView(platform::Scope& owner);
  ~ScopedView() override;

  platform::Scope& scope() { return scope_; }
  const platform::Scope& scope() const { return scope_; }
  // Set by the first dispose, before anything is released: handlers that run during the release see it.
  bool isDisposed() const { return disposing_; }
  void dispose() override;

 protected:
  // The first call marks the view disposed and ends its scope, and returns true; later calls return false.
  bool beginDispose();
  // A listener of the view's scope (member form: registered once).
  template <class T, class E>
  void listenTo(const std::shared_ptr<platform::EventDispatcher>& source, const std::string& type, T* obj,
                void (T::*fn)(E&)) {
    scope_.listen(source, type, obj, fn);
  }
  void listenTo(const std::shared_ptr<platform::EventDispatcher>& source, const std::string& type,
                platform::EventHandler handler) {
    scope_.listen(source, type, std::move(handler));
  }

 private:
  platform::Scope scope_;
  bool disposing_ = false;
};

}  // namespace app
