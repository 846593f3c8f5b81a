/*
 * Connects a hosting page with the lobby in both directions. Calls from the page arrive through
 * callbacks that listen() registers, and either fill ConfigData and WebData or are raised as
 * GET_WEB_DATA on the link. Without an available bridge nothing is registered and
 * requestLoginStatus() does nothing.
 */
#include "application/control/http/WebLink.h"

#include "app/event/Raise.h"
#include "application/control/LobbyLog.h"
#include "application/control/http/PageBridge.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/WebData.h"

namespace application {
namespace {

// Keeps empty parts, so n separators give n + 1 parts: "1||5" gives "1", "" and "5", and an empty
// text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

}  // namespace

std::shared_ptr<WebLink> WebLink::create(PageBridge& bridge) {
  auto link = std::make_shared<WebLink>(bridge);
  // Not done in the constructor, because shared_from_this() works only once a shared_ptr owns the
  // link.
  link->listen();
  return link;
}

WebLink::WebLink(PageBridge& bridge) : bridge_(bridge) {}

void WebLink::listen() {
  if (!bridge_.available()) {
    return;
  }
  // Weak, so that a callback held by the bridge does not keep the link alive; a click after its
  // end is ignored.
  const std::weak_ptr<WebLink> weak = std::static_pointer_cast<WebLink>(shared_from_this());
  bridge_.addCallback(RIGHT_CLICK, [weak](const std::vector<std::string>&) {
    if (const auto link = weak.lock()) {
      app::raise(*link, Events::GET_WEB_DATA, WebPageData{RIGHT_CLICK, {}});
    }
  });
  bridge_.addCallback(LOGIN_TO_QUIBO, [](const std::vector<std::string>& arguments) {
    // Too few arguments change nothing, so name and password are only set together; extra ones are
    // ignored.
    if (arguments.size() < 2) {
      return;
    }
    const auto config = ConfigData::instance();
    config->_loginNikeName = arguments[0];
    config->_loginPassword = arguments[1];
    config->_isWebLogin = true;
  });
  bridge_.addCallback(SEND_DOMAIN_TO_LBX, [](const std::vector<std::string>& arguments) {
    if (!arguments.empty()) {
      WebData::instance()->_curDomain = arguments[0];
    }
  });
}

void WebLink::requestLoginStatus() {
  if (bridge_.available()) {
    bridge_.call(REQUEST_LOGIN_STATUS);
  }
}

void WebLink::onLoginReward(const std::string& reply) {
  auto fields = split(reply, '|');
  // Only the count is checked: "1|2" and "1|2|3|" (four parts) are dropped, while "||" passes with
  // three empty fields.
  if (fields.size() != 3) {
    LobbyLog::line("登陆奖励格式错误");
    return;
  }
  app::raise(*this, Events::GET_WEB_DATA, WebPageData{RESPONSE_LOGIN_REWARD, std::move(fields)});
}

void WebLink::changeGame(const std::string& title) { LobbyLog::line("网页改变标题为:" + title); }

}  // namespace application
