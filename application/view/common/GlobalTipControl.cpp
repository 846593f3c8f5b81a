/*
 * Gives the shared tooltip the lobby's own background art and stretches it to the size asked for:
 * a text of 88 by 18 gives a background of 100 by 24.
 */
#include "application/view/common/GlobalTipControl.h"

#include "application/model/single/LibData.h"
#include <utility>

#include "platform/display/DisplayObject.h"

namespace application {

GlobalTipControl::GlobalTipControl(std::shared_ptr<platform::DisplayObjectContainer> tipLayer)
    : app::GlobalTipControl(std::move(tipLayer), LibData::instance()->getClass(BG_ART)) {}

void GlobalTipControl::fitBackground(double width, double height) {
  background()->setWidth(width);
  background()->setHeight(height);
}

}  // namespace application
