#pragma once

#include <string>

namespace platform {
class Settings;
}

namespace app {

// The module's settings. Only the test server has a value of its own; the others come from the settings
// file or the command line (--set name=value), and the report key only from there.
struct GameKovSettings {
  // Test mode's game and camera server address.
  std::string testServer = "127.0.0.1";
  // Test mode's player nickname.
  std::string testNickname;
  // The web base address until the host hands over its own.
  std::string webBaseUrl;
  // The portal's website domain, whose hint in alert texts becomes its address.
  std::string websiteDomain;
  // The automatic problem reports' endpoint and reporter.
  std::string feedbackHost;
  std::string feedbackReporterId;
  std::string feedbackReporterNickname;
  std::string feedbackKey;
  // The table's camera: "none", "v4l2" or "synthetic" (a moving test picture).
  std::string camera = "none";
  // The portal's service, home and recharge pages (PublicData).
  std::string serviceAddress;
  std::string guanWangAddress;
  std::string chongZhiAddress;

  static constexpr const char* FILE_NAME = "GameKov.settings.json";

  // The settings the module reads, filled when the module is made.
  static GameKovSettings& current();
  // The module's settings file in the application folder, then the host's values of the same names.
  static GameKovSettings load(const platform::Settings* host);
  // Takes one setting by name; false for a name the module does not know.
  bool set(const std::string& name, const std::string& value);
};

}  // namespace app
