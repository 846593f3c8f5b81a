#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace application {

// The version reply update.xml: <anyRoot><update version="1.0.3" forceVer="1.0.1" url="..."/></anyRoot>.
// Versions are numbers after every "." is removed (verString2Number); a missing attribute reads as 0.
struct UpdateFile {
  enum class Question { None, Suggested, Forced };

  static constexpr const char* FORCED_TEXT = "检测到新版本,必须升级后才可以进入游戏.是否需要升级?";
  static constexpr const char* SUGGESTED_TEXT = "检测到新版本,建议升级到最新版本.是否需要升级?";

  double version = 0;
  double forceVer = 0;
  std::string url;

  // Nothing for a reply that is not well-formed XML.
  static std::optional<UpdateFile> read(std::string_view text);
  // installed ≤ forceVer: the forced question; else installed < version: the suggested one. A comparison
  // with something that is not a number is false.
  Question question(double installed) const;
  // Whether the download page may open: an absolute http or https address, with no blank or control
  // character, on one of the portal's hosts (each a host name or an address on it).
  static bool isDownloadAddress(std::string_view url, const std::vector<std::string>& portalHosts);
};

}  // namespace application
