#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace application {

class ConfigData;

// resource/config/serverConfig.xml: <server><params> with seven elements. Integers are decimal text, anything
// else counts as 0.
struct ServerConfigFile {
  bool isDebug = false;
  bool isOpenCamera = false;
  bool isCanOpenMulti = false;
  std::string localServerIp;
  std::string webBaseUrl;
  std::string loginServerIp;
  int loginServerPort = 0;

  // Nothing (and one line) for a text that is not well-formed XML.
  static std::optional<ServerConfigFile> read(std::string_view text);
  // The file's values as the program's settings give them ("serverConfig.loginServerIp" and so on): a test
  // run points the lobby elsewhere without touching the shipped file. False for a name it does not have.
  bool set(std::string_view name, const std::string& value);
  // Into the configuration: debug mode forces the camera off and multi-open on, and takes the login server
  // from localServerIp.
  void applyTo(ConfigData& config) const;

  static constexpr std::string_view SETTING_PREFIX = "serverConfig.";
};

}  // namespace application
