/*
 * Turns the version reply into two comparable numbers and an address, chooses the question they
 * call for, and matches the address against the portal's hosts.
 */
#include "application/control/startup/UpdateFile.h"

#include <algorithm>

#include "application/view/common/PublicFunction.h"
#include "platform/codec/XmlDocument.h"
#include "platform/net/WebAddress.h"

namespace application {

std::optional<UpdateFile> UpdateFile::read(std::string_view text) {
  const auto doc = platform::XmlDocument::parse(text, "update.xml");
  if (!doc) {
    return std::nullopt;
  }
  // Without an update element pugixml gives a null node whose attributes read as empty text, so
  // reading goes on.
  const pugi::xml_node update = doc->root().child("update");
  UpdateFile file;
  file.version = PublicFunction::verString2Number(update.attribute("version").value());
  file.forceVer = PublicFunction::verString2Number(update.attribute("forceVer").value());
  file.url = update.attribute("url").value();
  return file;
}

UpdateFile::Question UpdateFile::question(double installed) const {
  // Tested first, as it outranks a suggestion: with version 103 and forceVer 101, installed 101 is
  // forced, 102 suggested, 103 neither.
  if (installed <= forceVer) {
    return Question::Forced;
  }
  if (installed < version) {
    return Question::Suggested;
  }
  return Question::None;
}

bool UpdateFile::isDownloadAddress(std::string_view url, const std::vector<std::string>& portalHosts) {
  const std::string host = platform::webAddressHost(url);
  // Without the empty test, an address and a portal entry that both yield no host would match.
  return !host.empty() && std::any_of(portalHosts.begin(), portalHosts.end(), [&host](const std::string& portal) {
    // A portal is named by its host, or by an address on it.
    return platform::webAddressHost(portal.find("://") == std::string::npos ? "http://" + portal : portal) == host;
  });
}

}  // namespace application
