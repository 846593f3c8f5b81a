#include "application/VantorGameSettings.h"

namespace application {

VantorGameSettings& VantorGameSettings::current() {
  static VantorGameSettings settings;
  return settings;
}

bool VantorGameSettings::set(const std::string& name, const std::string& value) {
  std::string* field = name == "webBaseUrl"      ? &webBaseUrl
                       : name == "websiteDomain" ? &websiteDomain
                       : name == "portalHost1"   ? &portalHost1
                       : name == "portalHost2"   ? &portalHost2
                                                 : nullptr;
  if (field == nullptr) {
    return false;
  }
  *field = value;
  return true;
}

}  // namespace application
