#pragma once

#include <string>
#include <utility>
#include <vector>

namespace application {

// The lobby's settings: from its settings file in the application folder, then the command line
// (--set name=value).
struct VantorGameSettings {
  // The web base address until serverConfig.xml gives one.
  std::string webBaseUrl = "http://127.0.0.1:8000";
  // The portal's website domain, whose hint in alert texts becomes its address.
  std::string websiteDomain = "www.vantor.example";
  // The portal's two known host names of the domain test; the page domain starts as the first.
  std::string portalHost1 = "www.vantor.example";
  std::string portalHost2 = "vantor.example";

  // Values that replace serverConfig.xml's after it is read ("serverConfig.loginServerPort" ...), so that a
  // test run points the lobby elsewhere while the shipped file stays as it is.
  std::vector<std::pair<std::string, std::string>> serverConfig;

  static constexpr const char* FILE_NAME = "VantorGame.settings.json";

  static VantorGameSettings& current();
  // Takes one setting by name; false for a name the lobby does not know.
  bool set(const std::string& name, const std::string& value);
};

}  // namespace application
