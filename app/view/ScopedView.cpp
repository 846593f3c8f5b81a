/*
 * Ends a view's scope once, before the sprite base is disposed, however many dispose calls arrive.
 */
#include "app/view/ScopedView.h"

namespace app {

ScopedView::ScopedView(platform::Scope& owner) : scope_(owner) {}

ScopedView::~ScopedView() = default;

bool ScopedView::beginDispose() {
  if (disposing_) {
    return false;
  }
  disposing_ = true;
  scope_.dispose();
  return true;
}

void ScopedView::dispose() {
  // The result is ignored on purpose: a subclass has usually made this call already, and the base
  // must still be disposed.
  beginDispose();
  GetSingleClassSprite::dispose();
}

}  // namespace app
