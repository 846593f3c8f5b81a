#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace application {

class PageBridge;

// The link between the lobby and a web page that hosts it: the page can log the player in, give its
// domain, pass on a right click and deliver a login reward. The lobby makes none in this system. The
// password a page hands over goes only into ConfigData, never to a diagnostic line.
class WebLink : public platform::Sprite {
 public:
  static constexpr const char* RIGHT_CLICK = "rightClick";
  static constexpr const char* LOGIN_TO_QUIBO = "loginToQuibo";
  static constexpr const char* SEND_DOMAIN_TO_LBX = "sendDomainToLbx";
  static constexpr const char* REQUEST_LOGIN_STATUS = "requestLoginStatus";
  static constexpr const char* RESPONSE_LOGIN_REWARD = "responseLoginReward";

  // Registers the three callbacks when the page offers a bridge.
  static std::shared_ptr<WebLink> create(PageBridge& bridge);
  explicit WebLink(PageBridge& bridge);

  void requestLoginStatus();
  // A loaded reply of three fields separated by "|" (result code, last login day, reward in gold) is raised
  // as GET_WEB_DATA "responseLoginReward"; any other reply is dropped with a diagnostic line.
  void onLoginReward(const std::string& reply);
  void requestLoginReward() {}
  void requestCloseWeb() {}
  void rememberLogin() {}
  void changeGame(const std::string& title);

 private:
  void listen();

  PageBridge& bridge_;
};

}  // namespace application
