/*
 * Resolves art symbols through the installed lookup; until one is set, every name yields none.
 */
#include "app/model/single/LibData.h"

#include "platform/display/DisplayObject.h"

namespace app {

std::shared_ptr<platform::DisplayObject> LibData::getClass(const std::string& name) const {
  return source_ ? source_(name) : nullptr;
}

}  // namespace app
