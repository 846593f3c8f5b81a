/*
 * Holds the one shared settings object and changes it by name, either in a string field or in the
 * list of serverConfig replacements.
 */
#include "application/VantorGameSettings.h"

#include "application/control/startup/ServerConfigFile.h"

namespace application {

VantorGameSettings& VantorGameSettings::current() {
  static VantorGameSettings settings;
  return settings;
}

bool VantorGameSettings::set(const std::string& name, const std::string& value) {
  // A temporary ServerConfigFile tests the name and value. Accepted pairs are appended, so a
  // repeated name adds another entry.
  if (name.starts_with(ServerConfigFile::SETTING_PREFIX) && ServerConfigFile().set(name, value)) {
    serverConfig.emplace_back(name, value);
    return true;
  }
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
