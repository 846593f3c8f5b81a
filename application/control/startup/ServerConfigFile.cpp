/*
 * Holds the start-up settings on their way from XML text to ConfigData. read fills the fields from
 * the params element, set overrides one of them by its prefixed name, and applyTo copies the
 * result out, so an override has to be made before applyTo to count. A number that does not fit an
 * int becomes 0, which means off for the switches.
 */
#include "application/control/startup/ServerConfigFile.h"

#include <charconv>
#include <limits>

#include "application/model/single/ConfigData.h"
#include "platform/codec/XmlDocument.h"

namespace application {
namespace {

// 5000000000 fits long long but not int, and gives 0 instead of a wrapped number.
int asInt(long long value) {
  return value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max() ? 0
                                                                                            : static_cast<int>(value);
}

// Decimal text as the file's integers are read: blanks around it allowed, anything else 0.
int asInt(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end is compared too: "80x" reads
  // 80 without reaching the end and gives 0. An empty text is an error and gives 0 as well.
  return error == std::errc() && end == text.data() + text.size() ? asInt(value) : 0;
}

}  // namespace

std::optional<ServerConfigFile> ServerConfigFile::read(std::string_view text) {
  const auto doc = platform::XmlDocument::parse(text, "serverConfig.xml");
  if (!doc) {
    return std::nullopt;
  }
  // A missing element is a null node in pugixml, whose text is an empty string, so absent
  // addresses come out empty.
  const pugi::xml_node params = doc->root().child("params");
  ServerConfigFile file;
  file.isDebug = asInt(platform::xmlInt(params.child("isDebug"))) != 0;
  file.isOpenCamera = asInt(platform::xmlInt(params.child("isOpenCamera"))) != 0;
  file.isCanOpenMulti = asInt(platform::xmlInt(params.child("isCanOpenMulti"))) != 0;
  file.localServerIp = params.child("localServerIp").text().get();
  file.webBaseUrl = params.child("webBaseUrl").text().get();
  file.loginServerIp = params.child("loginServerIp").text().get();
  file.loginServerPort = asInt(platform::xmlInt(params.child("loginServerPort")));
  return file;
}

bool ServerConfigFile::set(std::string_view name, const std::string& value) {
  if (!name.starts_with(SETTING_PREFIX)) {
    return false;
  }
  name.remove_prefix(SETTING_PREFIX.size());
  if (name == "isDebug" || name == "isOpenCamera" || name == "isCanOpenMulti") {
    // The switches are read as numbers: "1" turns one on, while "true" is no number and turns it
    // off.
    const bool on = asInt(value) != 0;
    (name == "isDebug" ? isDebug : name == "isOpenCamera" ? isOpenCamera : isCanOpenMulti) = on;
  } else if (name == "localServerIp") {
    localServerIp = value;
  } else if (name == "webBaseUrl") {
    webBaseUrl = value;
  } else if (name == "loginServerIp") {
    loginServerIp = value;
  } else if (name == "loginServerPort") {
    loginServerPort = asInt(value);
  } else {
    // An unknown name after the prefix changes nothing, and the caller learns it from the result.
    return false;
  }
  return true;
}

void ServerConfigFile::applyTo(ConfigData& config) const {
  config._isDebug = isDebug;
  // isDebug wins over both switches: with it set, the camera flag is false and the multi flag
  // true, whatever their own values. It also selects localServerIp as the address, while the port
  // is the same in both modes.
  config._isOpenCamera = isOpenCamera && !isDebug;
  config._isCanOpenMulti = isCanOpenMulti || isDebug;
  config._loginServerIp = isDebug ? localServerIp : loginServerIp;
  config._loginServerPort = loginServerPort;
}

}  // namespace application
