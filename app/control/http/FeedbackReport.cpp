/*
 * Checks the configured feedback endpoint and posts problem reports to it. send first requires all
 * four settings, then has address turn the host setting into a full URL, and only then builds the
 * form. The form goes out through the shared Http client with no reply or failure handler. A true
 * result therefore means the report was handed over, not that it arrived.
 */
#include "app/control/http/FeedbackReport.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/GameKovSettings.h"
#include "app/control/DebugLog.h"
#include "app/control/http/Http.h"
#include "app/model/RoomInfo.h"
#include "app/model/single/ConstData.h"
#include "platform/net/FormFields.h"

namespace app {
namespace {

bool isHostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-'; }

// Accepts a bracketed address made of hexadecimal digits, colons and dots, or a name of 1 to 253
// letters, digits, dots and hyphens. Slashes, spaces and user parts fail the character test, so
// the setting cannot add a path to the URL.
bool isPlainHost(std::string_view host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    return std::all_of(host.begin() + 1, host.end() - 1, [](char c) {
      return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '.';
    });
  }
  return !host.empty() && host.size() <= 253 && std::all_of(host.begin(), host.end(), isHostChar);
}

bool isPort(std::string_view text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // The whole text must be consumed, so "80a" fails, as do an empty text, 0 and 65536.
  return error == std::errc{} && end == text.data() + text.size() && port >= 1 && port <= 65535 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string> FeedbackReport::address(const std::string& host) {
  if (host.empty()) {
    return std::nullopt;
  }
  std::string_view name = host;
  std::string_view port;
  const std::size_t colon = host.rfind(':');
  // The last colon starts a port only if no "]" follows it and the host is bracketed or has no
  // other colon. "host:9000" splits into name and port, while "[::1]" stays whole and gets the
  // default PORT. An unbracketed "::1" also stays whole and is then refused by isPlainHost.
  // "host:" is refused for its empty port.
  if (colon != std::string::npos && host.find(']', colon) == std::string::npos &&
      (host.front() == '[' || host.find(':') == colon)) {
    name = std::string_view(host).substr(0, colon);
    port = std::string_view(host).substr(colon + 1);
    if (!isPort(port)) {
      return std::nullopt;
    }
  }
  if (!isPlainHost(name)) {
    return std::nullopt;
  }
  return "http://" + std::string(name) + ":" + (port.empty() ? std::to_string(PORT) : std::string(port)) + PATH;
}

bool FeedbackReport::send(const std::string& content, const std::string& title, int type) {
  const GameKovSettings& settings = GameKovSettings::current();
  if (settings.feedbackHost.empty() || settings.feedbackReporterId.empty() ||
      settings.feedbackReporterNickname.empty() || settings.feedbackKey.empty()) {
    DebugLog::debug("自动问题报告未配置，不发送");
    return false;
  }
  const std::optional<std::string> to = address(settings.feedbackHost);
  if (!to) {
    DebugLog::debug("自动问题报告的地址设置无效，不发送");
    return false;
  }
  // There may be no current room; the report then carries game id 0.
  const auto& room = ConstData::instance()->_roomInfo;
  platform::FormFields fields;
  fields.add("userid", settings.feedbackReporterId)
      .add("nickname", settings.feedbackReporterNickname)
      .add("gameid", room ? room->_gameId : 0)
      .add("content", DebugLog::masked(content))
      .add("autykey", settings.feedbackKey)
      .add("title", DebugLog::masked(title + ConstData::instance()->_clientVersion))
      .add("type", type)
      .add("png", "");
  Http::getInstance().sendEvent(*to, {}, {}, std::move(fields));
  return true;
}

}  // namespace app
