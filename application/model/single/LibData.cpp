#include "application/model/single/LibData.h"

#include "platform/display/DisplayObject.h"

namespace application {

std::shared_ptr<platform::DisplayObject> LibData::getClass(const std::string& name) const {
  auto symbol = source_ ? source_(name) : nullptr;
  if (!symbol) {
    throw MissingSymbol(name);
  }
  return symbol;
}

}  // namespace application
