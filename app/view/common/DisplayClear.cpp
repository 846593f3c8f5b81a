/*
 * Empties a display container from its deepest children upwards, letting go of what each child
 * holds before removing it. clear() and clearChild() call each other for nested containers.
 */
#include "app/view/common/DisplayClear.h"

#include <memory>

#include "platform/assets/Timeline.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"

namespace app {
namespace {

void clearChild(platform::DisplayObject& child) {
  // Stopping a clip does not end the checks: the same object is still tested as a container below.
  if (auto* clip = dynamic_cast<platform::Timeline*>(&child)) {
    clip->stop();
  }
  if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&child)) {
    DisplayClear::clear(container);
  } else if (auto* bitmap = dynamic_cast<platform::Bitmap*>(&child)) {
    // Pictures shared with other objects (a package's art) stay for them; only this one lets go.
    if (bitmap->bitmapData() && bitmap->bitmapData().use_count() == 1) {
      bitmap->freePixels();
    } else {
      bitmap->setBitmapData(nullptr);
    }
  } else if (auto* shape = dynamic_cast<platform::Shape*>(&child)) {
    shape->graphics().clear();
  }
}

}  // namespace

void DisplayClear::clear(platform::DisplayObjectContainer* container) {
  if (container == nullptr) {
    return;
  }
  // The starting count bounds the loop should children be added meanwhile, and the second test
  // stops it if some have already gone.
  for (int count = container->numChildren(); count > 0 && container->numChildren() > 0; --count) {
    const std::shared_ptr<platform::DisplayObject> child = container->getChildAt(0);
    clearChild(*child);
    container->removeChild(child);
  }
}

}  // namespace app
